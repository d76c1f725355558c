// Speed and memory of the item store beside bare containers doing the same work
// (absl::flat_hash_map<std::string, Node*> with nodes holding a btree_map of btree_set partners).
//
//   store_bench [scale]      scale 1 = 1,000,000 items; the sweep runs at 1.5 M / 4 M and 3 M / 8 M
//
// Every figure is printed as "name: value unit (baseline value unit, ratio x)", where the ratio
// says how many times the store's cost (time or memory) is the bare containers' cost. Each group
// of figures runs in a child process of its own, so that memory and heap state do not carry over.

#include "bench/BareStore.h"
#include "bench/BenchMemory.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemBody.h"
#include "store/Type.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- measuring ---------------------------------------------------------------------------------

double now() {
    // The steady clock does not follow changes of the system time, so the difference of two calls
    // is a true span in seconds; a single value has no use.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Free heap pages go back to the system before the reading, so the difference of two readings
// shows memory still in use rather than what the allocator keeps after frees.
long rssBytes() {
    malloc_trim(0);
    return StatusKilobytes("VmRSS") * 1024;
}

// Stays at standard output until inChild() points it at the pipe in the child. line() uses write()
// and not stdio, because the child leaves through _exit(), which would drop buffered text.
int g_out = 1; // the pipe to the parent in a child

void line(const std::string& i_text) {
    const std::string text = i_text + "\n";
    if (write(g_out, text.data(), text.size()) < 0)
        std::perror("write");
}

std::string fixed(double i_value, int i_digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", i_digits, i_value);
    return buffer;
}

// A figure where bigger is better (a rate): the ratio is baseline / store.
void rate(const std::string& i_name, double i_store, double i_bare, const char* i_unit) {
    // Example: a store at 2 M/s against a baseline at 5 M/s prints ratio 2.50 x. Dividing the
    // baseline by the store keeps the meaning used for costs: above 1 the store is slower.
    line(i_name + ": " + fixed(i_store / 1e6, 3) + " M" + i_unit + " (baseline " + fixed(i_bare / 1e6, 3) +
         " M" + i_unit + ", ratio " + fixed(i_bare / i_store, 2) + " x)");
}

// A figure where smaller is better (a time or a size): the ratio is store / baseline.
void cost(const std::string& i_name, double i_store, double i_bare, const char* i_unit, int i_digits = 1) {
    // Example: 150 bytes against 100 bytes prints ratio 1.50 x.
    line(i_name + ": " + fixed(i_store, i_digits) + " " + i_unit + " (baseline " + fixed(i_bare, i_digits) +
         " " + i_unit + ", ratio " + fixed(i_store / i_bare, 2) + " x)");
}

// ---- the bare baseline ---------------------------------------------------------------------

void bareCut(BareNode* a) {
    // Takes the node out of its partners' sets before dropping its own. The erasures touch the
    // partners' containers while this loop walks the node's own, so a node must not be its own
    // partner; the joins in this bench link nodes of different kinds.
    for (auto& entry : a->partners) {
        for (BareNode* partner : entry.second) {
            // The result is used unchecked: a join has to be recorded at both ends, so the partner
            // must have an entry for this node's kind.
            auto it = partner->partners.find(a->kind);
            it->second.erase(a);
            // An emptied set takes its map entry with it, so a kind stays in the map just as long
            // as it has partners there.
            if (it->second.empty())
                partner->partners.erase(it);
        }
    }
    a->partners.clear();
}

// Mark and sweep: marks what the nodes of primacy 0 reach, then deletes the unmarked nodes of the
// other kinds and returns their number. It is the counterpart of the store's
// removeDisconnectedItems(), and sweep() compares the two counts.
long bareSweep(std::vector<BareKind*>& io_kinds) {
    static quint32 mark = 0;
    // A new number for each run makes the marks of earlier runs stale without a pass to reset
    // them.
    ++mark;
    std::vector<BareNode*> toVisit;
    for (BareKind* kind : io_kinds) {
        if (kind->primacy != 0)
            continue;
        // Nodes of primacy 0 are the roots: they are marked and queued whether or not they have
        // partners.
        for (auto& entry : kind->index) {
            entry.second->mark = mark;
            toVisit.push_back(entry.second);
        }
    }
    while (!toVisit.empty()) {
        BareNode* node = toVisit.back();
        toVisit.pop_back();
        for (auto& entry : node->partners) {
            // Partners of primacy 2 are marked, and so kept, but never queued, so nothing stays
            // alive through them. In a chain root - flag - hub the flag survives, while the hub
            // goes unless another path reaches it.
            const bool passes = entry.first->primacy != 2;
            for (BareNode* partner : entry.second) {
                if (partner->mark == mark)
                    continue;
                // Marking before queueing puts a node on the list at most once, so cycles end and
                // the order of visits does not change the result.
                partner->mark = mark;
                if (passes)
                    toVisit.push_back(partner);
            }
        }
    }
    long removed = 0;
    for (BareKind* kind : io_kinds) {
        if (kind->primacy == 0)
            continue;
        for (auto it = kind->index.begin(); it != kind->index.end();) {
            BareNode* node = it->second;
            if (node->mark == mark) {
                ++it;
                continue;
            }
            // The cut comes before the delete, or the partners' sets would keep a dangling pointer
            // that later cuts would follow.
            bareCut(node);
            delete node;
            // The iterator moves on before its element is erased, since the erased position can no
            // longer be advanced.
            kind->index.erase(it++);
            ++removed;
        }
    }
    return removed;
}

// ---- the store's subscribers ---------------------------------------------------------------

struct Subscriber : DataHandler {
    long count = 0;
    // Does nothing but count, so the figure shows the cost of delivering the event; the totals are
    // later checked against the bare listeners' counts.
    void onConnected(ConnectionInfo) { ++count; }
};

// Builds the keys ahead of the timed loops, so that formatting numbers is not measured. Prefix
// "user_" and count 3 give user_0, user_1, user_2.
std::vector<std::string> makeKeys(long i_count, const char* i_prefix) {
    std::vector<std::string> keys;
    keys.reserve(i_count);
    for (long n = 0; n < i_count; ++n)
        keys.push_back(i_prefix + std::to_string(n));
    return keys;
}

// ---- the groups of figures -----------------------------------------------------------------

void itemsAndJoins(long i_items) {
    const std::vector<std::string> keys = makeKeys(i_items, "user_");
    const std::vector<std::string> otherKeys = makeKeys(i_items, "file_");
    // Converted here so that the store's creation and lookup loops do not pay for turning strings
    // into values.
    std::vector<Value> values(keys.begin(), keys.end());
    // The fixed seed gives the same shuffles on every run, so runs can be compared.
    std::mt19937_64 random(42);
    std::vector<long> order(i_items);
    for (long n = 0; n < i_items; ++n)
        order[n] = n;
    std::shuffle(order.begin(), order.end(), random);

    // Creation, and the memory the items take.
    BareKind bareA, bareB;
    long before = rssBytes();
    double start = now();
    // Allocated after both the clock and the memory reading have started, so the array of handles
    // counts in the figures; the store's array of items below is treated alike.
    std::vector<BareNode*> bareNodes(i_items);
    for (long n = 0; n < i_items; ++n)
        bareNodes[n] = bareA.make(keys[n]);
    const double bareCreate = now() - start;
    const double bareBytes = double(rssBytes() - before) / i_items;

    Type* typeA = d.newType("a", 0, false);
    Type* typeB = d.newType("b", 0, false);
    typeA->relateToType(typeB, Many, Many);
    // Read again once the types and their relation exist, so their memory is not charged to the
    // items.
    before = rssBytes();
    start = now();
    std::vector<Item> items(i_items);
    for (long n = 0; n < i_items; ++n)
        items[n] = typeA->newItem(values[n]);
    const double storeCreate = now() - start;
    const double storeBytes = double(rssBytes() - before) / i_items;
    rate("items created", i_items / storeCreate, i_items / bareCreate, "/s");
    cost("memory per item", storeBytes, bareBytes, "bytes");

    // Lookups by value, in random order.
    long found = 0;
    // Both loops add to the same counter, which gives their results a use, so the compiler cannot
    // drop the lookups. Every key exists, hence the total must be twice the number of items.
    start = now();
    for (long n : order)
        found += bareA.index.find(keys[n]) != bareA.index.end();
    const double bareLookup = now() - start;
    start = now();
    for (long n : order)
        found += typeA->hasItem(values[n]).isNotNull();
    const double storeLookup = now() - start;
    if (found != 2 * i_items)
        line("lookups: MISMATCH");
    rate("lookups by value", i_items / storeLookup, i_items / bareLookup, "/s");

    std::vector<BareNode*> bareOthers(i_items);
    std::vector<Item> others(i_items);
    // The second side of the joins is made outside any timing.
    for (long n = 0; n < i_items; ++n) {
        bareOthers[n] = bareB.make(otherKeys[n]);
        others[n] = typeB->newItem(Value(otherKeys[n]));
    }

    // Joins, with 0, 50 and 200 subscribers to the connected event of the joined type.
    long bareCalls = 0, storeCalls = 0;
    for (int subscribers : {0, 50, 200}) {
        // Runs with subscribers use a quarter of the joins to bound the work: at 1,000,000 items
        // and 200 subscribers that is 250,000 joins, or 50 M calls if each join tells each
        // subscriber once.
        const long joins = subscribers == 0 ? i_items : i_items / 4;
        std::vector<long> partnerOf(order.begin(), order.end());
        // A fresh permutation for each round: within a round no partner is used twice. Bare
        // containers and store get the same pairs, so a pair that chance repeats from an earlier
        // round meets both alike.
        std::shuffle(partnerOf.begin(), partnerOf.end(), random);
        std::vector<std::unique_ptr<BareCounter>> bareListeners;
        std::vector<BareListener*> listeners;
        std::vector<std::unique_ptr<Subscriber>> storeSubscribers;
        for (int n = 0; n < subscribers; ++n) {
            bareListeners.emplace_back(new BareCounter);
            // The unique_ptr keeps ownership; the join gets plain pointers, which stay valid until
            // the round ends.
            listeners.push_back(bareListeners.back().get());
            storeSubscribers.emplace_back(new Subscriber);
            // Subscribing happens before the clock starts, so only the joins and their events are
            // timed.
            typeA->connected.addHandler(new EventHandler<Subscriber, ConnectionInfo>(
                storeSubscribers.back().get(), &Subscriber::onConnected));
        }
        start = now();
        for (long n = 0; n < joins; ++n)
            bareJoin(bareNodes[n], bareOthers[partnerOf[n]], listeners);
        const double bareJoinTime = now() - start;
        start = now();
        for (long n = 0; n < joins; ++n)
            items[n].connect(others[partnerOf[n]]);
        const double storeJoinTime = now() - start;
        for (const auto& listener : bareListeners)
            bareCalls += listener->count;
        for (const auto& subscriber : storeSubscribers)
            storeCalls += subscriber->count;
        rate("joins with " + std::to_string(subscribers) + " subscribers", joins / storeJoinTime,
             joins / bareJoinTime, "/s");
    }
    // Totals over the three rounds; a difference would mean the two sides did not do the same work
    // and their rates could not be compared.
    if (bareCalls != storeCalls)
        line("subscriber calls: MISMATCH");
}

// A store of i_items items over four types (roots of primacy 0, two hub types of primacy 1, flags
// of primacy 2) and i_connections random connections; a fifth of the non-root items form an island
// that no root reaches, which the sweep removes.
void sweep(long i_items, long i_connections, double* o_storeSeconds, double* o_bareSeconds) {
    // Indexed by the kind number that kindOf holds; the bare kinds and the store's types both take
    // their primacy from here.
    const int primacies[4] = {0, 1, 1, 2};
    std::vector<int> kindOf(i_items);
    std::vector<char> island(i_items);
    std::mt19937_64 random(7);
    for (long n = 0; n < i_items; ++n) {
        const int pick = int(random() % 10);
        // About a tenth of the items become roots, and the other kinds get about 30 % each.
        kindOf[n] = pick == 0 ? 0 : 1 + int(random() % 3);
        // Roots are never put on the island, which is what keeps it unreachable. A fifth of the
        // remaining nine tenths is about 18 % of the items, or 270,000 of 1.5 M.
        island[n] = kindOf[n] != 0 && random() % 5 == 0;
    }
    std::vector<long> mainland, islanders;
    for (long n = 0; n < i_items; ++n)
        (island[n] ? islanders : mainland).push_back(n);
    std::vector<std::pair<long, long>> edges;
    edges.reserve(i_connections);
    while (long(edges.size()) < i_connections) {
        // Both ends come from the same side, so no connection links the island to the mainland.
        const std::vector<long>& side = random() % 5 == 0 ? islanders : mainland;
        const long a = side[random() % side.size()], b = side[random() % side.size()];
        // Pairs of one kind are dropped and drawn again, because the types below are related just
        // to the other types. The same pair may be drawn more than once.
        if (kindOf[a] != kindOf[b])
            edges.emplace_back(a, b);
    }
    // Joined in the order of the first item, as a loader would: the build is not what is measured.
    std::sort(edges.begin(), edges.end());
    const std::vector<std::string> keys = makeKeys(i_items, "");

    double storeSeconds = 0, bareSeconds = 0;
    long storeRemoved = 0, bareRemoved = 0;
    {
        std::vector<std::unique_ptr<BareKind>> kinds;
        std::vector<BareKind*> kindPointers;
        for (int k = 0; k < 4; ++k) {
            kinds.emplace_back(new BareKind);
            kinds.back()->primacy = primacies[k];
            kindPointers.push_back(kinds.back().get());
        }
        std::vector<BareNode*> nodes(i_items);
        for (long n = 0; n < i_items; ++n)
            nodes[n] = kinds[kindOf[n]]->make(keys[n]);
        // An empty listener list: the joins of the sweep's data raise no calls.
        const std::vector<BareListener*> none;
        for (const auto& edge : edges)
            bareJoin(nodes[edge.first], nodes[edge.second], none);
        const double start = now();
        bareRemoved = bareSweep(kindPointers);
        bareSeconds = now() - start;
    }
    {
        std::vector<Type*> types;
        for (int k = 0; k < 4; ++k)
            types.push_back(d.newType("sweep" + std::to_string(k), primacies[k], false));
        // Relates each pair of different types once: 0-1, 0-2, 0-3, 1-2, 1-3 and 2-3. That covers
        // every edge, whichever end comes first.
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b)
                types[a]->relateToType(types[b], Many, Many);
        }
        std::vector<Item> items(i_items);
        for (long n = 0; n < i_items; ++n)
            items[n] = types[kindOf[n]]->newItem(Value(keys[n]));
        for (const auto& edge : edges)
            items[edge.first].connect(items[edge.second]);
        long connections = 0;
        // Halved because a connection is counted at both of its ends. The store is asked instead
        // of using i_connections, since the random list may hold repeated pairs.
        for (Type* type : types)
            connections += type->itemConnectionCount() / 2;
        const double start = now();
        // This sweeps the whole store and not a given list of types; running in a child of its own
        // keeps the other groups' items out of the time and the count.
        storeRemoved = d.removeDisconnectedItems();
        storeSeconds = now() - start;
        if (storeRemoved != bareRemoved)
            line("sweep: MISMATCH " + std::to_string(storeRemoved) + " / " + std::to_string(bareRemoved));
        cost("sweep of " + fixed(i_items / 1e6, 2) + " M items / " + fixed(connections / 1e6, 2) +
                 " M connections (" + fixed(storeRemoved / 1e6, 2) + " M removed)",
             storeSeconds * 1000, bareSeconds * 1000, "ms", 0);
        // Makes stores of different size comparable: 110 ms for 1.5 M items and 4 M connections is
        // 110e6 ns / 5.5 M = 20 ns.
        cost("  sweep time per item and connection", storeSeconds * 1e9 / (i_items + connections),
             bareSeconds * 1e9 / (i_items + connections), "ns", 1);
    }
    *o_storeSeconds = storeSeconds;
    *o_bareSeconds = bareSeconds;
}

// Runs a group of figures in a child process; returns its peak memory in KiB.
template <class F> long inChild(F i_group, std::vector<std::string>& o_lines) {
    // The group's output comes back through a pipe as lines of text: plain lines are printed and
    // kept, lines starting with # are kept for main() without printing, and the peak line becomes
    // the return value. Without a pipe the group is skipped and the result is 0.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 0;
    // Emptied before the fork so that the child does not inherit unprinted text; it also shows the
    // heading before a long group starts.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        g_out = pipeEnds[1];
        i_group();
        line("#peak " + std::to_string(PeakKilobytes()));
        _exit(0); // the store is not torn down item by item
    }
    // The parent has to close its copy of the write end: read() reports the end only when no
    // writer is left, and the loop below would otherwise wait forever.
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    // Reads to the end before waitpid(): a child with more output than the pipe holds would block
    // in write() while the parent waited for its exit.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, got);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    long peak = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        const std::string one = text.substr(from, end - from);
        // A last piece without a newline is taken up to the end of the text and ends the loop.
        from = end == std::string::npos ? text.size() : end + 1;
        if (one.compare(0, 6, "#peak ") == 0) {
            peak = std::atol(one.c_str() + 6);
        } else {
            if (one[0] != '#')
                std::printf("%s\n", one.c_str());
            std::fflush(stdout);
            o_lines.push_back(one);
        }
    }
    return peak;
}

} // namespace

int main(int argc, char** argv) {
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    // atof() gives 0 for text that is no number, so that ends here too; the negated test also
    // catches NaN.
    if (!(scale > 0)) {
        std::fprintf(stderr, "usage: %s [scale > 0]\n", argv[0]);
        return 2;
    }
    const long items = long(1000000 * scale);
    std::printf("store bench, %ld items (ratio = store cost / bare containers' cost)\n", items);
    std::vector<std::string> lines;
    long peak = inChild([&] { itemsAndJoins(items); }, lines);

    double small[2] = {0, 0}, large[2] = {0, 0};
    peak = std::max(peak, inChild(
                              [&] {
                                  double s, b;
                                  sweep(long(1500000 * scale), long(4000000 * scale), &s, &b);
                                  // The child's variables are copies that vanish with it, so the
                                  // seconds travel to the parent as a text line. Six digits keep
                                  // microseconds.
                                  line("#times " + fixed(s, 6) + " " + fixed(b, 6));
                              },
                              lines));
    peak = std::max(peak, inChild(
                              [&] {
                                  double s, b;
                                  sweep(long(3000000 * scale), long(8000000 * scale), &s, &b);
                                  line("#times " + fixed(s, 6) + " " + fixed(b, 6));
                              },
                              lines));
    int timesSeen = 0;
    for (const std::string& one : lines) {
        if (one.compare(0, 7, "#times ") != 0)
            continue;
        // The groups ran one after the other and appended their lines in that order, so the first
        // times line belongs to the small sweep and the next to the large one.
        double* into = timesSeen++ == 0 ? small : large;
        std::sscanf(one.c_str() + 7, "%lf %lf", &into[0], &into[1]);
    }
    // Skips the growth line when the small sweep brought no times, which would mean dividing by
    // zero. Example: 0.2 s growing to 0.5 s prints 2.50 x.
    if (small[0] > 0 && small[1] > 0)
        std::printf("sweep growth for twice the store: %.2f x (baseline %.2f x, ratio %.2f x; linear is 2)\n",
                    large[0] / small[0], large[1] / small[1], (large[0] / small[0]) / (large[1] / small[1]));
    std::printf("peak memory: %.1f MiB (largest child; this process %.1f MiB)\n", peak / 1024.0,
                PeakKilobytes() / 1024.0);
    return 0;
}

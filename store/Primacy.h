#pragma once

// A type's keep-alive class: 0 always kept, 1 kept while reachable and passes reachability on,
// 2 kept while reachable and passes nothing on.
typedef int Primacy;

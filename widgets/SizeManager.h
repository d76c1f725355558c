#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QSplitter;
class QTreeWidget;
class ResizableWindow;

// Keeps the geometry of windows, splitters and tree columns in the item store under the names the
// forms register them with, and gives it back to the next widget of that name. Widgets sharing
// a name follow each other's changes.
class SizeManager : public QObject {
    Q_OBJECT
public:
    explicit SizeManager(QObject* parent = nullptr);
    ~SizeManager() override;

    void RegisterResizableWindow(QString name, ResizableWindow* window);
    void RegisterTreeWidget(QString name, QTreeWidget* widget);
    // i_sizes is what a new record holds; empty: the splitter's current sizes.
    void RegisterSplitter(QString name, QSplitter* splitter, QList<int> sizes);
    void ForgetTreeWidget(QString name);
    void ClearSizeSettings();

public slots:
    void OnWindowMoved(int i_x, int i_y);
    void OnWindowResized(int i_width, int i_height);
    void OnSplitterMoved(int i_position, int i_index);
    void OnSplitterDestroyed(QObject* ip_splitter);
    void OnTreeColumnResizedMoved(int i_index, int i_newSize, int i_oldSize);
    void onTreeColumnMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void OnTreeDestroyed(QObject* ip_tree);

private:
    // Set while a recorded change is applied to the other widgets of a name, so that their echo
    // is neither recorded nor passed on.
    bool m_propagating;
};

extern SizeManager* sizeManager;

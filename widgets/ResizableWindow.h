#pragma once

#include <QObject>

// A window whose position and size the size manager keeps. The implementation reports its own
// moves and resizes, in pixels, and chooses which geometry counts (the main window reports
// nothing while maximised).
class ResizableWindow : public QObject {
    Q_OBJECT
public:
    explicit ResizableWindow(QObject* parent = nullptr);
    ~ResizableWindow() override;

    virtual int GetX() = 0;
    virtual int GetY() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void SetSize(int width, int height) = 0;

signals:
    void WindowMoved(int i_x, int i_y);
    void WindowResized(int i_width, int i_height);
};

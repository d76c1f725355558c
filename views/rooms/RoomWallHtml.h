#pragma once

#include <QList>
#include <QString>

// One ticker as the wall shows it.
struct RoomWallTicker {
    QString text;
    QString user;
};

// The wall's table of tickers, in the order given (newest first): rows alternate white and light
// grey, each the text in large bold type and its author in i_userColour. Texts and names are
// escaped, so whatever the server sent shows as written.
QString RoomWallHtml(const QList<RoomWallTicker>& i_tickers, const QString& i_userColour);

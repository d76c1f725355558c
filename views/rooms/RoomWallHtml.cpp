/*
 * Builds a room wall's markup in one string, a one-cell table row per ticker; an empty list still
 * gives a table, without rows.
 */
#include "views/rooms/RoomWallHtml.h"

#include "store/TextHelpers.h"

QString RoomWallHtml(const QList<RoomWallTicker>& i_tickers, const QString& i_userColour) {
    QString html = "<table>";
    int row = 0;
    for (const RoomWallTicker& ticker : i_tickers) {
        html += "<tr width=\"%100\">";
        // The number is tested before it is raised, so row 0 is white.
        html += row++ % 2 == 0 ? "<td bgcolor=#ffffff>" : "<td bgcolor=#d3d3d3>";
        html += "<b><big>" + EscapeHTML(ticker.text) + "</big></b><font color=\"" + i_userColour + "\"> -" +
                EscapeHTML(ticker.user) + "</font>";
        html += "</td></tr>";
    }
    html += "</table>";
    return html;
}

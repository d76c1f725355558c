/*
 * Shows the colour settings of the item store as rows of a combo box and writes a newly picked
 * colour back. A row carries only its icon and display text, so both slots find the setting again
 * through that text. The colour of the current row is shown by painting the base brush of the
 * display field.
 */
#include "app/ColorSelectionDialog.h"

#include "platform/Dialogs.h"
#include "store/Data.h"
#include "store/Item.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "ui_ColorSelectionDialog.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPushButton>

ColorSelectionDialog* colorSelectionDialog = nullptr;

namespace {

constexpr int kSwatchSide = 15;

QIcon Swatch(const QColor& i_colour) {
    QPixmap pixmap(kSwatchSide, kSwatchSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::white));
    painter.setBrush(QBrush(i_colour, Qt::SolidPattern));
    // A one-pixel outline covers one pixel more than the given width and height, so 14 fills
    // pixels 0 to 14 of the 15; with 15 the right and bottom edges would fall outside.
    painter.drawRect(0, 0, kSwatchSide - 1, kSwatchSide - 1);
    painter.end();
    return QIcon(pixmap);
}

// The setting whose display name is i_text, or a null item.
Item SettingNamed(const QString& i_text) {
    return d["color_setting_text"]->hasItem(Value(i_text)).hasItem("color_setting");
}

QColor ColourOf(Item i_setting) {
    QColor colour;
    // Text that names no colour leaves the result invalid, and OnColorSelectionChanged then keeps
    // the display as it was.
    colour.setNamedColor(i_setting.hasItem("color_setting_value").asString());
    return colour;
}

} // namespace

ColorSelectionDialog::ColorSelectionDialog(QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::ColorSelectionDialog) {
    mp_ui->setupUi(this);
    setWindowTitle(tr("Select Colors"));
    mp_ui->changeColorButton->setText(tr("Change"));
    setAttribute(Qt::WA_DeleteOnClose);
    colorSelectionDialog = this;

    QComboBox* box = mp_ui->colorSelectionBox;
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, box](int i_index) { OnColorSelectionChanged(box->itemText(i_index)); });
    connect(mp_ui->changeColorButton, &QPushButton::clicked, this,
            &ColorSelectionDialog::OnChangeColorClicked);

    const QList<Item> settings =
        d["color_setting"]->items().sortAlphabeticBy("color_setting_text", true, true);
    // Adding the first row to the empty box makes it current and emits currentIndexChanged. The
    // connection made above therefore already shows that row's colour; connected after this loop,
    // the display would stay unpainted until the user changed the row.
    for (Item setting : settings)
        box->addItem(Swatch(ColourOf(setting)), setting.hasItem("color_setting_text").asString());
}

ColorSelectionDialog::~ColorSelectionDialog() {
    delete mp_ui;
    // A dialog opened later has taken over the pointer, and closing this older one must not clear
    // it.
    if (colorSelectionDialog == this)
        colorSelectionDialog = nullptr;
}

void ColorSelectionDialog::OnColorSelectionChanged(QString i_colorText) {
    const QColor colour = ColourOf(SettingNamed(i_colorText));
    if (!colour.isValid())
        return;
    QPalette palette = mp_ui->colorDisplay->palette();
    palette.setBrush(QPalette::Base, QBrush(colour, Qt::SolidPattern));
    mp_ui->colorDisplay->setPalette(palette);
}

void ColorSelectionDialog::OnChangeColorClicked() {
    QComboBox* box = mp_ui->colorSelectionBox;
    const Item setting = SettingNamed(box->currentText());
    const QColor chosen = Dialogs::Obj()->color(ColourOf(setting), this, QString());
    if (!chosen.isValid())
        return;
    // Painted here directly, because changing the icon of the current row does not change the
    // index and so does not run OnColorSelectionChanged.
    QPalette palette = mp_ui->colorDisplay->palette();
    palette.setBrush(QPalette::Base, QBrush(chosen, Qt::SolidPattern));
    mp_ui->colorDisplay->setPalette(palette);
    // A row whose setting has gone since the list was read keeps only its new swatch.
    if (setting.isNotNull())
        Item(setting) += d["color_setting_value"]->item(Value(chosen.name()));
    box->setItemIcon(box->currentIndex(), Swatch(chosen));
}

#pragma once

#include <QFont>
#include <QPalette>
#include <QStringList>

// What the application shell itself owns in the store, and what the main window puts in place at
// start-up: its item types, the defaults of its settings (written before the client data is
// loaded, so stored values replace them), the colour settings and the fixed lists of the options
// panel. The main window calls these at their places in init().

// "user_note" (saved; a "user" is saved while it has a note). Needs "user".
void DeclareUserNoteType();
// "user_chat_widget", never saved. Needs "user".
void DeclareUserChatWidgetType();
// "filter_word", saved.
void DeclareFilterWordType();
// "chat_log_form", never saved. Needs "user" and "room".
void DeclareChatLogFormType();

// "expand_new_shares" to "minimize_on_close".
void WriteFirstShellDefaults();
// Declares the four colour types, writes the sixteen colour settings (the first six from
// i_palette), their display texts and their defaults.
void WriteColorSettings(const QPalette& i_palette);
// "application_font" (and the unsaved "default_application_font") from i_font, then the rest up to
// "max_results_per_search_enabled".
void WriteFontAndRemainingDefaults(const QFont& i_font);
// "data_version", whatever was stored.
void WriteDataVersion();

// i_start with the six stored palette colours set for every colour group.
QPalette StoredPalette(const QPalette& i_start);
// The font that "application_font" describes; i_fallback when it describes none.
QFont StoredApplicationFont(const QFont& i_fallback);

// The colour keys in the order of writing; the first six are palette colours.
QStringList ColorSettingKeys();

// "[None]", then every text codec the toolkit offers, in its order.
QStringList CodePageEntries();
// The hundred server ports 2242, 2271, ... 5113.
QStringList ServerPortEntries();

// "save_data_every" brought into 1 to 99 minutes (a text that is no number: the default 60); a
// stored value that is out of range or not a number is replaced by the result.
int SaveDataEveryMinutes();

#pragma once

namespace widgets {

// Gives Qt's own texts (file dialogs, standard buttons such as "Oui",
// "Annuler") in French, the language of both programs. Call once in main(),
// after the application object exists; without the translation files the
// texts stay in English.
void installeTraductionFrancaise();

} // namespace widgets

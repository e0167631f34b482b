#pragma once

namespace editor {

// The help panel's sentence where the mouse is over nothing with a hint.
extern const char* const aide_defaut;

// Hints of the command bar, the quit button and "Titre et Mission".
extern const char* const aide_nouveau;
extern const char* const aide_ouvrir;
extern const char* const aide_enregistrer;
extern const char* const aide_tester;
extern const char* const aide_apropos;
extern const char* const aide_titre;
extern const char* const aide_quitter;

// Hints of the room panel's pages: picture, media, question, answers.
extern const char* const aide_page_image;
extern const char* const aide_page_media;
extern const char* const aide_page_question;
extern const char* const aide_page_reponses;

} // namespace editor

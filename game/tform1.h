#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "engine/cadencer.h"
#include "engine/camera.h"
#include "engine/collisionmanager.h"
#include "engine/light.h"
#include "engine/material.h"
#include "engine/scene.h"
#include "engine/shapes.h"
#include "engine/soundlibrary.h"
#include "engine/soundmanager.h"
#include "engine/viewer.h"
#include "game/etat.h"
#include "widgets/gradientbutton.h"
#include "widgets/hinthelp.h"

class QLabel;
class QPlainTextEdit;

namespace engine {
class DynamicCollider;
}

namespace game {

// What the start-up takes from outside the program; every default is the
// real one, tests replace them to run without a user at the screen.
struct Demarrage {
    // The open dialog of the first level: the chosen path, nothing when the
    // player cancels. A confirmed dialog leaves the chosen file's folder as
    // the current folder.
    std::function<std::optional<QString>()> ouvreDialogue;
    // Asks the application to end once its message loop runs.
    std::function<void()> termine;
    // Seed of the random generator; the clock's when not given.
    std::optional<unsigned> graine;
};

// The game's main window. Creating it sets up its components, lays the window
// out and reads the first level (chosen from `arguments`, the command line
// without the program name); it is not shown. The components and the state
// are public: the game's other concerns work on them directly.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(const QStringList& arguments = {}, Demarrage demarrage = {},
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // The first open dialog was cancelled: the program ends before any play.
    bool abandon() const { return mAbandon; }

    Etat etat;

    // 3-D components. The managers come before the scene, so that the
    // colliders and emitters on its objects go first.
    engine::MaterialLibrary GLM;
    engine::SoundLibrary Lsons;
    engine::SoundManager GSon;
    engine::CollisionManager DCE;
    engine::Scene GLS;
    engine::Light* light = nullptr;
    engine::Sphere* ACT = nullptr;
    engine::DynamicCollider* collisionACT = nullptr;
    engine::Camera* cam = nullptr;
    engine::Cadencer CAD;
    engine::Viewer* GLS1 = nullptr;

    // Map, pawn, inventory template, help, quit button, hidden memo.
    QLabel* plan = nullptr;
    QLabel* MemoPlan = nullptr;
    QLabel* Pion = nullptr;
    QLabel* IMobjets = nullptr;
    QLabel* Laide = nullptr;
    widgets::GradientButton* bquitter = nullptr;
    QPlainTextEdit* Memo = nullptr;

    // Reads one level file into the state and builds its world; the previous
    // level must have been cleared. Throws torvane::Error from the file, a
    // texture or a sound, the reading stopping at that line with the level
    // built so far left as it is.
    void Chargemonde(const QString& nom);

    // Partition objects (cloisons.cpp).
    void Creecloison(Tcloison& cloison, int colonne, int ligne, int sens, int genre);
    // Room objects and level clearing (salles.cpp).
    void Creecoffre(int colonne, int ligne, int salle);
    void Creesphere(int colonne, int ligne, int salle);
    void Creesol();
    void Creeplafond();
    void Effacemonde();
    // The automatic map (plan.cpp).
    void Effaceplan();
    void Dessinecloison(const Tcloison& cloison);
    void Dessineplan();
    void Montrecase(int cellule);
    // Inventory (inventaire.cpp).
    void Videinventaire();
    void IMobjetsClick(int slot);
    void IMobjetsMouseMove(int slot);
    // Media viewer of a photo or recording item (fmedia.cpp): true
    // keeps the item, false throws it away.
    bool Affichemedia(const QByteArray& fichier);
    // Keys and the tick (tick.cpp).
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    // Walking starts (+1 forward, -1 backward) with the footsteps sound.
    void Avance(int direction);
    // Walking stops and the footsteps sound with it; turning is left alone.
    void Arrete();
    // Turning starts (-1 left, +1 right).
    void Tourne(int direction);
    // Walking and turning stop, and the footsteps sound: the player stands
    // still until an arrow key is pressed again.
    void Immobilise();
    // Cell index of the player body's position, always a room index 0..99.
    int Caseactuelle() const;
    // Puts a shut door into motion, with its sound, and tells whether it did;
    // an opening, open or closing door, or a door that finds no free slot, is
    // left alone.
    bool Ouvreporte(Tcloison& porte);
    void CADProgress(double deltaTime, double newTime);
    // The tick acts once this much time has gathered, and drops the rest.
    static constexpr float periodeTick = 0.02f;
    // Collision rules (collisions.cpp).
    void DCECollision(engine::SceneObject& body, engine::SceneObject& touched);
    // Plays the chest sound and opens the lid of the chest whose first
    // object is coffres[k].
    void Ouvrecoffre(int k);
    // The mission dialog when the level has a title or a mission text, then
    // the keyboard focus back here (mission.cpp).
    void Affichemission();

    void bquitterClick();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void creeComposants();
    // Arrow keys of every control of the window reach the tick (tick.cpp).
    void installeApercuClavier();
    void FormCreate(const QStringList& arguments);
    void choisitPremierMonde(const QStringList& arguments);
    void chargePremierMonde(const QString& nom);
    void FormActivate();
    void FormClose();
    // The rules of what the player touched (collisions.cpp).
    void Touchecloison(int numero);
    void Touchecoffre(int salle, const engine::SceneObject& collider);
    void Touchesphere(int salle);
    void Mondesuivant();

    Demarrage mDemarrage;
    widgets::HintHelp* mAide = nullptr;
    bool mAbandon = false;
    bool mActive = false;
    bool mMontree = false;
    // The game is over: contacts left of the last move are ignored.
    bool mFini = false;
    // The parchment made a pixmap once, shared by both maps until drawn on
    // (plan.cpp); the key tells when the parchment changed.
    QPixmap mVierge;
    qint64 mCleVierge = 0;
    // The hidden map's picture of the last level, painted over at the next:
    // once the map shows the parchment again it is this window's alone.
    QPixmap mCarte;
};

} // namespace game

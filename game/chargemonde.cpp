#include <QPlainTextEdit>

#include "engine/soundemitter.h"
#include "game/tform1.h"
#include "level/cp1252.h"
#include "level/scanner.h"
#include "widgets/filelookup.h"

namespace game {

namespace {

// Each recognised line of the file, applied to the state as it comes: the
// partitions are built at once, so a wall is textured only when "TM=" came
// before it and a door has its sound only when "SPO=" did.
class Lecteur : public level::Visiteur {
public:
    explicit Lecteur(TForm1& form) : f(form), e(form.etat) {}

    // The texts are emptied once the file is open: a file that cannot be
    // read changes nothing.
    void commence()
    {
        if (mCommence)
            return;
        mCommence = true;
        e.titre_monde.clear();
        e.texte_mission.clear();
        e.message_fin.clear();
    }

    void titre(const QByteArray& texte) override
    {
        commence();
        e.titre_monde = texte;
    }

    void mission(const QByteArray& texte) override
    {
        commence();
        e.texte_mission = bloc(texte);
    }

    void message(const QByteArray& texte) override
    {
        commence();
        e.message_fin = bloc(texte);
    }

    void son(level::Son role, const QByteArray& nom) override
    {
        commence();
        nomDuSon(role) = nom;
        if (!nom.isEmpty())
            f.Lsons.addFromFile(torvane::fromCp1252(nom));
    }

    void texture(level::Texture role, const QByteArray& nom) override
    {
        commence();
        if (nom.isEmpty())
            return;
        static const QString noms[] = {QStringLiteral("Murs"), QStringLiteral("Sol"),
                                       QStringLiteral("Plafond")};
        engine::Material& m = f.GLM.add(noms[int(role)]);
        e.materiaux.push_back(m.name());
        m.loadTexture(torvane::fromCp1252(nom));
        m.setTextureEnabled(true);
        if (role == level::Texture::Sol)
            m.setTextureScale(QVector3D(10, 10, 10));
        switch (role) {
        case level::Texture::Murs: e.murs_charges = true; break;
        case level::Texture::Sol: e.sol_charge = true; break;
        case level::Texture::Plafond: e.plafond_charge = true; break;
        }
    }

    void cloison(const level::LigneCloison& c) override
    {
        commence();
        // A hand-made file may hold more lines than the table: those are skipped.
        if (e.nbcloisons >= maxCloisons)
            return;
        auto& entree = e.cloisons[std::size_t(e.nbcloisons)];
        entree = std::make_unique<Tcloison>();
        f.Creecloison(*entree, c.colonne, c.ligne, c.sens, c.genre);
        ++e.nbcloisons;
    }

    void salle(const level::BlocSalle& b) override
    {
        commence();
        if (e.nbsalles >= maxSalles)
            return;
        Tsalle& s = e.salles[std::size_t(e.nbsalles)];
        s.colonne = b.colonne;
        s.ligne = b.ligne;
        s.genre = b.genre;
        if (s.genre == 8)
            e.depart = e.nbsalles;
        s.question = b.question;
        s.reponses = b.reponses;
        s.bonnes = b.bonnes;
        s.image = b.image;
        s.media = b.media;
        // A plain room showing a picture or a recording gets a chest for it;
        // a recording wins over a picture.
        if (s.question.isEmpty() && s.genre == 0) {
            if (!s.image.isEmpty())
                s.genre = 10;
            if (!s.media.isEmpty())
                s.genre = 11;
        }
        s.posee = false;
        ++e.nbsalles;
    }

private:
    // A block goes through the hidden memo, as the dialogs show it.
    QByteArray bloc(const QByteArray& texte)
    {
        f.Memo->setPlainText(torvane::fromCp1252(texte));
        return texte;
    }

    QByteArray& nomDuSon(level::Son role)
    {
        switch (role) {
        case level::Son::Ambiance: return e.SAM;
        case level::Son::Pas: return e.SPA;
        case level::Son::Portes: return e.SPO;
        case level::Son::Teleporteurs: return e.STE;
        case level::Son::Coffres: break;
        }
        return e.SCO;
    }

    TForm1& f;
    Etat& e;
    bool mCommence = false;
};

} // namespace

void TForm1::Chargemonde(const QString& nom)
{
    Lecteur lecteur(*this);
    level::scanneFichier(widgets::trouveFichier(nom), lecteur, level::Mode::Jeu);
    lecteur.commence();

    for (int i = 0; i < etat.nbsalles; ++i) {
        const Tsalle& s = etat.salles[std::size_t(i)];
        if ((s.genre >= 1 && s.genre <= 6) || (s.genre >= 9 && s.genre <= 11))
            Creecoffre(s.colonne, s.ligne, i);
        else if (s.genre == 7)
            Creesphere(s.colonne, s.ligne, i);
    }

    Creesol();
    Creeplafond();

    Effaceplan();
    Dessineplan();

    // The centre of the start room at eye height, the view along +X.
    const Tsalle& depart = etat.salles[std::size_t(etat.depart)];
    ACT->setPosition(QVector3D(10.0f * depart.colonne + 5, 4, 10.0f * depart.ligne + 5));
    ACT->setTurnAngle(270);
    cam->setPosition(ACT->position());
    cam->setTurnAngle(ACT->turnAngle());

    etat.case_courante = etat.depart;

    struct Emetteur {
        const QByteArray& nom;
        int boucles;
        bool joue;
    };
    const Emetteur emetteurs[] = {
        {etat.SAM, engine::SoundEmitter::wholeLevel, true},
        {etat.SPA, engine::SoundEmitter::wholeLevel, false},
        {etat.SCO, 1, false},
        {etat.STE, 1, false},
    };
    for (const Emetteur& m : emetteurs) {
        if (m.nom.isEmpty())
            continue;
        const QString nomSon = torvane::fromCp1252(m.nom);
        auto& emetteur = ACT->addBehaviour<engine::SoundEmitter>(GSon, nomSon);
        emetteur.setSoundLibrary(&Lsons);
        emetteur.setSoundName(nomSon);
        emetteur.setNbLoops(m.boucles);
        emetteur.setPlaying(m.joue);
    }
}

} // namespace game

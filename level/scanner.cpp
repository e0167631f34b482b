#include "level/scanner.h"

#include "level/entier.h"
#include "level/error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace level {

Visiteur::~Visiteur() = default;
void Visiteur::titre(const QByteArray&) {}
void Visiteur::mission(const QByteArray&) {}
void Visiteur::message(const QByteArray&) {}
void Visiteur::son(Son, const QByteArray&) {}
void Visiteur::texture(Texture, const QByteArray&) {}
void Visiteur::cloison(const LigneCloison&) {}
void Visiteur::salle(const BlocSalle&) {}

namespace {

// Hands out the lines of the file in place. A line holding a CR other than
// the one before its LF is copied, without its CRs, into the caller's buffer;
// the view then lives until the next call with that buffer.
class Lignes {
public:
    explicit Lignes(QByteArrayView texte) : mPos(texte.data()), mFin(texte.data() + texte.size()) {}

    bool suivante(QByteArrayView& ligne, QByteArray& tampon)
    {
        if (mPos == mFin)
            return false;
        const char* const debut = mPos;
        const auto* lf = static_cast<const char*>(std::memchr(debut, '\n', size_t(mFin - debut)));
        const char* fin = lf ? lf : mFin;
        mPos = lf ? lf + 1 : mFin;
        if (fin > debut && fin[-1] == '\r')
            --fin;
        if (!std::memchr(debut, '\r', size_t(fin - debut))) {
            ligne = QByteArrayView(debut, fin - debut);
            return true;
        }
        tampon.resize(fin - debut);
        char* sortie = tampon.data();
        for (const char* p = debut; p < fin; ++p)
            if (*p != '\r')
                *sortie++ = *p;
        tampon.truncate(sortie - tampon.constData());
        ligne = tampon;
        return true;
    }

private:
    const char* mPos;
    const char* mFin;
};

// The "=" keys: the line's first characters with ASCII letters upper-cased.
bool estCle(QByteArrayView ligne, std::string_view cle)
{
    if (ligne.size() < qsizetype(cle.size()))
        return false;
    for (size_t i = 0; i < cle.size(); ++i) {
        char c = ligne[qsizetype(i)];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != cle[i])
            return false;
    }
    return true;
}

// Lines up to the end marker (consumed) or the end of the file, each followed
// by CR LF.
QByteArray bloc(Lignes& lignes, QByteArrayView marqueur, QByteArray& tampon)
{
    QByteArray texte;
    QByteArrayView ligne;
    while (lignes.suivante(ligne, tampon) && ligne != marqueur) {
        texte.append(ligne);
        texte.append("\r\n", 2);
    }
    return texte;
}

// Every number but the last is what stands before the first comma, the value
// going on after it; without a comma that number is empty and the value stays.
// The last number is whatever remains.
template <size_t N>
std::array<int, N> nombres(QByteArrayView valeur)
{
    std::array<int, N> resultat{};
    for (size_t i = 0; i + 1 < N; ++i) {
        const qsizetype virgule = valeur.indexOf(',');
        if (virgule >= 0) {
            resultat[i] = strToIntLenient(valeur.first(virgule));
            valeur = valeur.sliced(virgule + 1);
        }
    }
    resultat[N - 1] = strToIntLenient(valeur);
    return resultat;
}

struct CleSon {
    std::string_view cle;
    Son role;
};
constexpr CleSon clesSons[] = {
    {"SAM=", Son::Ambiance}, {"SPA=", Son::Pas}, {"SPO=", Son::Portes},
    {"STE=", Son::Teleporteurs}, {"SCO=", Son::Coffres},
};

struct CleTexture {
    std::string_view cle;
    Texture role;
};
constexpr CleTexture clesTextures[] = {
    {"TM=", Texture::Murs}, {"TS=", Texture::Sol}, {"TP=", Texture::Plafond},
};

void lisSalle(QByteArrayView valeur, Lignes& lignes, QByteArray& tampon, Visiteur& visiteur)
{
    BlocSalle salle;
    const auto [colonne, ligne, genre] = nombres<3>(valeur);
    salle.colonne = colonne;
    salle.ligne = ligne;
    salle.genre = genre;

    QByteArrayView texte;
    auto suivante = [&]() -> QByteArrayView {
        return lignes.suivante(texte, tampon) ? texte : QByteArrayView();
    };
    salle.question = suivante().toByteArray();
    for (QByteArray& reponse : salle.reponses)
        reponse = suivante().toByteArray();
    const QByteArrayView drapeaux = suivante();
    for (qsizetype i = 0; i < qsizetype(salle.bonnes.size()); ++i)
        salle.bonnes[size_t(i)] = i < drapeaux.size() && drapeaux[i] == '1';
    salle.image = suivante().toByteArray();
    salle.media = suivante().toByteArray();
    visiteur.salle(salle);
}

} // namespace

void scanne(const QByteArray& contenu, Visiteur& visiteur, Mode mode)
{
    QByteArrayView texte(contenu);
    // An empty file reads as a null array: memchr must not see its null pointer.
    if (texte.isEmpty())
        return;
    if (const void* eof = std::memchr(texte.data(), 0x1A, size_t(texte.size())))
        texte = texte.first(static_cast<const char*>(eof) - texte.data());

    Lignes lignes(texte);
    QByteArray tamponLigne;
    QByteArray tamponBloc;
    QByteArrayView ligne;
    const bool jeu = mode == Mode::Jeu;

    // Every key is tested on every line, in this order, with no "else".
    while (lignes.suivante(ligne, tamponLigne)) {
        if (estCle(ligne, "TITRE="))
            visiteur.titre(ligne.sliced(6).toByteArray());
        if (ligne == QByteArrayView("MISSION"))
            visiteur.mission(bloc(lignes, "/MISSION", tamponBloc));
        if (ligne == QByteArrayView("MESSAGE"))
            visiteur.message(bloc(lignes, "/MESSAGE", tamponBloc));
        for (const CleSon& s : clesSons)
            if (estCle(ligne, s.cle))
                visiteur.son(s.role, ligne.sliced(4).toByteArray());
        for (const CleTexture& t : clesTextures) {
            if (estCle(ligne, t.cle)) {
                const QByteArrayView valeur = ligne.sliced(3);
                visiteur.texture(t.role, valeur.toByteArray());
                if (jeu)
                    ligne = valeur;
            }
        }
        if (estCle(ligne, "C=")) {
            ligne = ligne.sliced(2);
            const auto [colonne, rang, sens, genre] = nombres<4>(ligne);
            visiteur.cloison(LigneCloison{colonne, rang, sens, genre});
        }
        if (estCle(ligne, "S=")) {
            ligne = ligne.sliced(2);
            lisSalle(ligne, lignes, tamponBloc, visiteur);
        }
    }
}

void scanneFichier(const QString& chemin, Visiteur& visiteur, Mode mode)
{
    const QFileInfo info(chemin);
    if (!info.exists())
        throw torvane::Error(QStringLiteral("File not found"));
    if (info.isDir())
        throw torvane::Error(QStringLiteral("File access denied"));

    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw torvane::Error(torvane::messageSysteme(errno));
    errno = 0;
    const QByteArray contenu = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError)
        throw torvane::Error(torvane::messageSysteme(errno ? errno : EIO));
    fichier.close();
    scanne(contenu, visiteur, mode);
}

} // namespace level

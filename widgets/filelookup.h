#pragma once

#include <QString>
#include <QStringView>

#include <thread>

namespace widgets {

// Names in a level come from a platform whose file names ignore case. These
// find the file such a name means on a file system that does not.

// Two file names equal when compared without regard to the case of the
// Windows-1252 letters (A..Z, the accented letters, Š Œ Ž Ÿ); composed and
// decomposed accents count as the same letter. Nothing else is folded.
bool memeNomFichier(QStringView a, QStringView b);

// The path to give the file system for `nom`, a bare or relative name (taken
// from the current folder) or an absolute path; "\" separates folders as "/"
// does. Each part is looked up in the folder reached so far: the exact name
// when it exists, otherwise the entry whose name matches it without regard
// to case (a folder, for a part that a further part follows); of several such
// entries, the first by the bytes of their names. When a part matches
// nothing, `nom` comes back as given, so that the caller's error for a
// missing file names the file as written. Never throws.
//
// A folder is listed at its first look-up and again only once it changed: it
// is another folder (a link pointed elsewhere, a folder put in its place) or
// its change time moved, which every change of its entries does. So each
// other look-up in a folder of any size costs a hash probe. One change can go
// unseen: one made within the tick of a coarse file system clock after the
// folder's last listing, which leaves that time as it was (since 6.13, Linux
// gives a folder of ext4, XFS, Btrfs or tmpfs a finer time then; FAT or a
// network share may not). A name made then is still found, and so is a name
// whose entry found before went, as a miss or an entry gone is confirmed by a
// fresh listing; but a twin made then that comes first by its bytes is passed
// over until the folder changes again.
QString trouveFichier(const QString& nom);

// Indexes the current folder on a worker thread while the program connects
// to the display and builds its window, so that the first name a level
// spells in another case does not wait for a crowded folder (a teacher's
// downloads) to be listed; a look-up meanwhile waits for that listing
// instead of making its own. Make it first thing in main.
class FolderIndexWarmUp {
public:
    FolderIndexWarmUp();
    ~FolderIndexWarmUp();
    FolderIndexWarmUp(const FolderIndexWarmUp&) = delete;
    FolderIndexWarmUp& operator=(const FolderIndexWarmUp&) = delete;

private:
    std::thread mWorker;
};

} // namespace widgets

/*
 * Materials take ids that only ever increase, and every change is reported to the world revision
 * and, while the material belongs to a library, to that library's revision. The library owns its
 * materials through shared pointers and keeps their names unique through freeName. Before dropping
 * a material it clears that material's library pointer, so a material that outlives its removal no
 * longer touches the library.
 */
#include "engine/material.h"

#include <QFileInfo>

#include <algorithm>

#include "level/error.h"
#include "widgets/filelookup.h"
#include "widgets/picture.h"

namespace engine {

namespace {
// Starts at 1 and only counts up, so no material has id 0; the viewer uses 0 for objects without a
// material.
std::uint64_t nextMaterialId = 1;
}

Material::Material(MaterialLibrary* library) : mLibrary(library), mId(nextMaterialId++) {}

// Inside a library the name goes through freeName with this material excepted, so renaming a
// material to its own current name keeps that name instead of adding a number.
void Material::setName(const QString& name)
{
    if (mLibrary) {
        mName = mLibrary->freeName(name, this);
        mLibrary->touch();
    } else {
        mName = name;
    }
}

// The revision bump is what makes a viewer upload the picture again; the world change makes it
// redraw.
void Material::setTexture(const QImage& image)
{
    mTexture = image;
    ++mTextureRevision;
    worldChanged();
    if (mLibrary)
        mLibrary->touch();
}

void Material::loadTexture(const QString& fileName)
{
    // The file is checked before anything is loaded, so a missing file throws and the current
    // texture stays as it was.
    if (!QFileInfo(widgets::trouveFichier(fileName)).isFile())
        throw torvane::Error(QStringLiteral("Could not open file: %1").arg(fileName));
    setTexture(widgets::chargeImage(fileName));
}

void Material::setTextureEnabled(bool on)
{
    mTextureEnabled = on;
    worldChanged();
    if (mLibrary)
        mLibrary->touch();
}

void Material::setTextureScale(const QVector3D& s)
{
    mScale = s;
    worldChanged();
    if (mLibrary)
        mLibrary->touch();
}

void Material::setDiffuse(const QColor& c)
{
    mDiffuse = c;
    worldChanged();
    if (mLibrary)
        mLibrary->touch();
}

MaterialLibrary::~MaterialLibrary()
{
    clear();
}

// Example: with "Murs" and "Murs1" taken, wanting "Murs1" strips it to "Murs" and tries "Murs1"
// (taken), then "Murs2". The chop always keeps one character, so a taken "7" keeps the base "7"
// and gives "71".
QString MaterialLibrary::freeName(const QString& wanted, const Material* except) const
{
    auto taken = [&](const QString& n) {
        return std::any_of(mMaterials.begin(), mMaterials.end(), [&](const auto& m) {
            return m.get() != except && m->mName == n;
        });
    };
    if (!wanted.isEmpty() && !taken(wanted))
        return wanted;
    // "Murs1" taken gives "Murs2" (or the next free number), not "Murs11".
    QString base = wanted.isEmpty() ? QStringLiteral("LibMaterial") : wanted;
    while (base.size() > 1 && base.back().isDigit())
        base.chop(1);
    for (int i = 1;; ++i) {
        const QString n = base + QString::number(i);
        if (!taken(n))
            return n;
    }
}

Material& MaterialLibrary::add(const QString& name)
{
    auto m = std::make_shared<Material>(this);
    m->mName = freeName(name);
    mMaterials.push_back(m);
    touch();
    return *m;
}

Material* MaterialLibrary::find(const QString& name) const
{
    for (const auto& m : mMaterials)
        if (m->mName == name)
            return m.get();
    return nullptr;
}

void MaterialLibrary::remove(Material* material)
{
    auto it = std::find_if(mMaterials.begin(), mMaterials.end(),
                           [material](const auto& m) { return m.get() == material; });
    // An unknown pointer is ignored, with no revision bump.
    if (it == mMaterials.end())
        return;
    (*it)->mLibrary = nullptr;
    mMaterials.erase(it);
    touch();
}

bool MaterialLibrary::removeByName(const QString& name)
{
    Material* m = find(name);
    if (!m)
        return false;
    remove(m);
    return true;
}

// Detaches every material before releasing them; the destructor relies on this. The revision is
// bumped even when the library was already empty.
void MaterialLibrary::clear()
{
    for (auto& m : mMaterials)
        m->mLibrary = nullptr;
    mMaterials.clear();
    touch();
}

Material& MaterialLibrary::addStock(const QString& name)
{
    const QString path = QStringLiteral(":/game/%1.bmp").arg(name);
    QImage image(path);
    // The image is loaded before the material is added, so a missing resource adds nothing to the
    // library.
    if (image.isNull())
        throw torvane::Error(QStringLiteral("Could not open file: %1").arg(path));
    Material& m = add(name);
    m.setTexture(image);
    m.setTextureEnabled(true);
    return m;
}

} // namespace engine

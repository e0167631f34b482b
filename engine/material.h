#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector3D>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/worldrevision.h"

namespace engine {

class MaterialLibrary;

// A named look: a texture (shown at full brightness when enabled) or, without
// one, a lit colour. The texture scale multiplies the texture coordinates, so
// (10, 10, 10) repeats the picture ten times along each side of a face.
class Material : public std::enable_shared_from_this<Material> {
public:
    QString name() const { return mName; }
    // Renames; the library changes a name already taken into a free one.
    void setName(const QString& name);
    MaterialLibrary* library() const { return mLibrary; }

    const QImage& texture() const { return mTexture; }
    void setTexture(const QImage& image);
    // Loads the texture's picture from a file, the format chosen by the
    // file's extension, the file found whatever the case of its name. A
    // missing file throws "Could not open file: <name>" (the name as given);
    // an extension no picture format claims throws "Unknown picture file
    // extension (.<ext>)". On failure the texture is left as it was.
    void loadTexture(const QString& fileName);
    bool textureEnabled() const { return mTextureEnabled; }
    void setTextureEnabled(bool on);
    // Drawn with its texture: enabled and holding a picture.
    bool textured() const { return mTextureEnabled && !mTexture.isNull(); }

    QVector3D textureScale() const { return mScale; }
    void setTextureScale(const QVector3D& s);

    // Colour of untextured faces under the light.
    QColor diffuse() const { return mDiffuse; }
    void setDiffuse(const QColor& c);

    // Bumped when the picture changes, so a viewer uploads it again.
    std::uint64_t textureRevision() const { return mTextureRevision; }
    std::uint64_t id() const { return mId; }

    explicit Material(MaterialLibrary* library);

private:
    friend class MaterialLibrary;
    MaterialLibrary* mLibrary;
    QString mName;
    QImage mTexture;
    bool mTextureEnabled = false;
    QVector3D mScale{1, 1, 1};
    QColor mDiffuse{204, 204, 204};
    std::uint64_t mTextureRevision = 0;
    std::uint64_t mId;
};

// Named materials kept in the order added; names stay unique.
class MaterialLibrary {
public:
    MaterialLibrary() = default;
    ~MaterialLibrary();
    MaterialLibrary(const MaterialLibrary&) = delete;
    MaterialLibrary& operator=(const MaterialLibrary&) = delete;

    // A new material at the end; an empty or taken name is changed into a
    // free one: its trailing digits replaced by the first free number
    // ("Murs" taken gives "Murs1", then "Murs2"; "Murs1" taken gives "Murs2").
    Material& add(const QString& name = {});
    // The first material of that name (exact, case-sensitive), or nullptr.
    Material* find(const QString& name) const;
    // Frees the material; objects naming it then draw the default look.
    void remove(Material* material);
    // Frees the first material of that name; false when there is none.
    bool removeByName(const QString& name);
    void clear();

    int count() const { return int(mMaterials.size()); }
    Material& at(int i) const { return *mMaterials.at(std::size_t(i)); }

    // A name not used by any material: `wanted` itself when free.
    QString freeName(const QString& wanted, const Material* except = nullptr) const;

    // A stock material: the picture ":/game/<name>.bmp" of the program's
    // resources, textured. Throws torvane::Error when the resource is missing.
    Material& addStock(const QString& name);

    // Bumped by every change of the set of materials or of their names.
    std::uint64_t revision() const { return mRevision; }
    void touch()
    {
        ++mRevision;
        worldChanged();
    }

private:
    std::vector<std::shared_ptr<Material>> mMaterials;
    std::uint64_t mRevision = 0;
};

} // namespace engine

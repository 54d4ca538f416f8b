#pragma once
// What stands around the level and never moves (ground, streets, trees, neighbouring houses):
// pieces the renderer merges once into one mesh and draws in a single call, until they change.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/gfx/draw_list.h"
#include "platform/math/view_fit.h"

namespace wr {

class Scenery : public Component {
public:
    /// Opaque pieces in world space; alpha is ignored.
    const std::vector<gfx::Instance3D>& pieces() const { return pieces_; }
    /// Changes whenever the pieces do (unique across every Scenery), so a renderer rebuilds its mesh.
    std::uint64_t revision() const { return revision_; }
    /// The ground the pieces cover without a gap, world units.
    const GroundRect& ground() const { return ground_; }

    void setPieces(std::vector<gfx::Instance3D> pieces, const GroundRect& ground) {
        static std::uint64_t next = 0;
        pieces_ = std::move(pieces);
        ground_ = ground;
        revision_ = ++next;
    }

private:
    std::vector<gfx::Instance3D> pieces_;
    GroundRect ground_;
    std::uint64_t revision_ = 0;
};

}  // namespace wr

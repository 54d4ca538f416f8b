#pragma once
#include <string>

#include "platform/ui/widget.h"

namespace wr {

/// A texture shown as it is.
class RawImage : public Widget {
public:
    std::string texture;  ///< name from the level's texture table, or empty
};

}  // namespace wr

#include "catalogue/MessageCatalogue.h"

namespace scv {

MessageCatalogue::MessageCatalogue() = default;

QString MessageCatalogue::message(int) const
{
    return {};
}

QString MessageCatalogue::menuCaption(int) const
{
    return {};
}

} // namespace scv

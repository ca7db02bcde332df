// Helpers over libxml2's own nodes, for code that works on them directly.
#pragma once

#include <libxml/tree.h>

namespace qvor::xml {

// Unlinks and frees every child of `no`, which is left empty.
inline void LiberaFilhos(xmlNode* no) {
    xmlNode* f = no->children;
    while (f) {
        xmlNode* proximo = f->next;
        xmlUnlinkNode(f);
        xmlFreeNode(f);
        f = proximo;
    }
}

}  // namespace qvor::xml

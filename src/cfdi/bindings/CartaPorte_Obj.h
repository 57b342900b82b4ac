#pragma once

// The freight waybill's carta porte holder: one XML document, kept for the
// whole run and reached through the global CartaPorte.  It binds no
// complement of its own; the versioned holders are TCartaPorte20,
// TCartaPorte30 and TCartaPorte31.

#include "platform/xml/TXMLDocument.h"

namespace CartaPorte_Obj {

class TCartaPorte {
public:
    qv::xml::TXMLDocument XMLDoc;
};

}  // namespace CartaPorte_Obj

// Created at start-up, freed at the end of the run.
extern CartaPorte_Obj::TCartaPorte *CartaPorte;

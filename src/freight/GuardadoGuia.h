#pragma once

#include "data/Tfunc.h"
#include "freight/AsientoGuia.h"
#include "platform/db/Numbering.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// The save of a waybill as one unit of work: its invoice header, its freight
// record and packages and its journal entry are all written or none is.  The
// folio shown is a proposal (Numbering::shown over `ambitoFolioGuia`): the
// save keeps it unless another user took it meanwhile, and then takes the
// next.  No dialog opens here; the caller tells the error or the notice
// after it returns.
namespace qv::freight {

// The steps of the save, in order, for the test failure hook.
enum class PasoGuia { Maestro, Flete, Bultos, Movimientos };

struct BultoGuia {
    QString numBulto, clase, descripcion;
};

struct GuiaAGuardar {
    Tfunc::FacturaMaestro maestro;  // numFactura: the folio shown
    Tfunc::Flete flete;
    std::vector<BultoGuia> bultos;
    AsientoGuia asiento;
    QString tipoPoliza = QStringLiteral("CDO");
};

struct GuiaGuardada {
    int idFactura = 0;
    qint64 numFactura = 0;  // the folio saved
    int numMovimiento = 0;
    QString error;  // why nothing was kept
};

// The scope of a waybill's folio: company, customer document, electronic
// flag and series.
db::Numbering::Scope ambitoFolioGuia(int idEmpresa, const QString &serie);

// Writes the waybill; on any refusal (or the hook's) nothing stays.
GuiaGuardada guardaGuia(const GuiaAGuardar &g);

// Set by tests only: true at a step makes the save fail there.
extern std::function<bool(PasoGuia)> FallaGuardadoGuia;

}  // namespace qv::freight

#pragma once

#include "data/Tfunc.h"
#include "freight/AsientoGuia.h"
#include "platform/db/Numbering.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The save of a waybill as one unit of work: its invoice header, its freight
// record and packages and its journal entry are all written or none is.  The
// folio shown is a proposal (Numbering::shown over `ambitoFolioGuia`): the
// save keeps it unless another user took it meanwhile, and then takes the
// next.  No dialog opens here; the caller tells the error or the notice
// after it returns.
namespace qv::freight {

using qv::Currency;

// The steps of the save, in order, for the test failure hook.
enum class PasoGuia { Maestro, Flete, Bultos, Lineas, Movimientos, CartaPorte };

struct BultoGuia {
    QString numBulto, clase, descripcion;
};

// The carta porte of the waybill: its header values and its rows.  The save
// gives the header a new IdCCP when it has none and each location its OR/DE
// id from its type and number (a number of 0 takes the highest of its type
// plus one, inside the unit of work); every row takes the new waybill's ids.
struct CartaPorteAGuardar {
    QString version = QStringLiteral("3.1"), idCCP;
    bool transpInternac = false;
    QString entSalMerc;
    int idCatPaisOrigDest = 0, idCveTransporte = 0, idCatCPClaveUnidadPeso = 0, numTotalMerc = 0;
    Currency totalDistRecKm, pesoBrutoTotal, pesoNetoTotal;
    std::vector<Tfunc::CartaPorteUbicacion> ubicaciones;
    std::vector<Tfunc::CartaPorteMercancia> mercancias;
    std::vector<Tfunc::CartaPorteAutotransporte> autotransportes;
    std::vector<Tfunc::CartaPorteFigura> figuras;
};

struct GuiaAGuardar {
    Tfunc::FacturaMaestro maestro;  // numFactura: the folio shown
    // With a truck and its driver (both ids above 0) the save also records
    // the driver on the truck from the waybill's date.
    Tfunc::Flete flete;
    std::vector<BultoGuia> bultos;
    // The invoice lines: one per concept row of the freight and one per other
    // positive charge, each on its charge's "VENTAS" subaccount with its SAT
    // product and unit keys; the CFDI's concepts are built from them.  The
    // save gives each the new waybill's id (and the waybill's date and user
    // when it has none).
    std::vector<Tfunc::FacturaDetalle> lineas;
    // The related CFDI of the capture: the related invoice and the relation
    // type of each row, kept so its document and a later consult carry them.
    struct Relacionado {
        int idFacturaRel = 0, idCatTipoRelacion = 0;
    };
    std::vector<Relacionado> relacionados;
    // The paying customer's payment preferences, recorded with the waybill
    // as the defaults of its next document (their refusal never stops it).
    struct PreferenciasPago {
        QString metodoPago, numCtaPago, condiciones;
        int idCatUsoCFDI = 0, idCatFormaPago = 0, idCatMetodoPago = 0;
    };
    std::optional<PreferenciasPago> preferencias;
    AsientoGuia asiento;
    QString tipoPoliza = QStringLiteral("CDO");
    // A waybill issued elsewhere (one a workbook brings): not electronic and
    // kept under its own number, which must be free (no other is taken);
    // it does not record its driver on its truck.
    bool emitidaFuera = false;
    std::optional<CartaPorteAGuardar> cartaPorte;
};

struct GuiaGuardada {
    int idFactura = 0;
    qint64 numFactura = 0;  // the folio saved
    int numMovimiento = 0;
    int idFacturaCP = 0;
    QString idCCP;
    QString error;  // why nothing was kept
};

// The scope of a waybill's folio: company, customer document, electronic
// flag and series.
db::Numbering::Scope ambitoFolioGuia(int idEmpresa, const QString &serie);

// Writes the waybill; on any refusal (or the hook's) nothing stays.  With
// `ensayo`, it runs once every row is written, inside the unit of work,
// which is then undone: what it reads is the waybill as the save would
// leave it, and nothing is kept.  With `reparo`, it runs at the same point
// before the unit is committed: a text it answers refuses the save (that
// text is the error) and nothing stays.
GuiaGuardada guardaGuia(const GuiaAGuardar &g, const std::function<void(const GuiaGuardada &)> &ensayo = {},
                        const std::function<QString(const GuiaGuardada &)> &reparo = {});

// The freight record of the invoice `idFactura` (a waybill's, or one the
// books already hold); false with the refusal in `error`.  Inside the
// caller's unit of work.
bool guardaFleteFactura(int idFactura, const Tfunc::Flete &f, QString &error);

// Set by tests only: true at a step makes the save fail there.
extern std::function<bool(PasoGuia)> FallaGuardadoGuia;

}  // namespace qv::freight

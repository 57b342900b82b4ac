#pragma once

#include "platform/money/Currency.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace CartaPorte20_Obj {
class TCartaPorte20;
}
namespace CartaPorte31_Obj {
class TCartaPorte31;
}
namespace qv::db {
class Connection;
}

// The carta porte complement of a saved waybill: its rows as the database
// keeps them (SAT keys resolved through the carta porte views) and the two
// builders that write them into the 2.0 and 3.1 holders.  The 3.1 complement
// carries the IdCCP the save created; the 2.0 schema has no place for it.
namespace qv::documents {

using qv::Currency;

struct DomicilioCP {
    QString calle, numExterior, numInterior, colonia, localidad, referencia, municipio, estado, pais, codigoPostal;
};

struct UbicacionCP {
    bool origen = true;
    QString idUbicacion;  // "OR000001", as the save numbered it
    QString rfc, nombre, numRegIdTrib;
    QDateTime fechaHora;
    Currency distancia;  // the location's own distance travelled
    DomicilioCP domicilio;
};

struct MercanciaCFDI {
    QString bienesTransp, descripcion, cantidad, claveUnidad, unidad, dimensiones;
    bool materialPeligroso = false;
    // The goods key's hazardous text in the catalogue ("0", "1", "0,1"):
    // "0" means the key is never hazardous and the attribute is left out.
    QString peligrosoCatalogo;
    QString cveMaterialPeligroso, embalaje, valorMercancia, moneda;
    Currency pesoEnKg;
    // The line's weights in the carta porte's unit and its pieces.
    Currency pesoBruto, pesoNeto, pesoTara;
    int numPiezas = 0;
};

struct CartaPorteCFDI {
    QString idCCP;
    Currency totalDistRec, pesoBrutoTotal;
    QString unidadPeso;
    int numTotalMerc = 0;
    std::vector<UbicacionCP> ubicaciones;  // origins first, then destinations
    std::vector<MercanciaCFDI> mercancias;
    // Road transport.
    QString permSCT, numPermisoSCT, configVehicular, placaVM;
    Currency pesoBrutoVehicular;
    int anioModeloVM = 0;
    QString aseguraRespCivil, polizaRespCivil, aseguraMedAmbiente, polizaMedAmbiente, aseguraCarga, polizaCarga;
    QString subTipoRem, placaRemolque;
    // The operator.
    QString tipoFigura, rfcFigura, numLicencia, nombreFigura, numRegIdTribFigura;
    std::optional<DomicilioCP> domicilioFigura;  // only with its state, country and postcode
};

// The carta porte saved with the invoice or waybill `idFactura` (one read per
// table), its Mexican addresses in the SAT's keys (clavesDomicilioCP);
// nothing when it has none, or when an address is refused (`error` then says
// why).
std::optional<CartaPorteCFDI> cartaPorteGuardada(qv::db::Connection &c, int idFactura, QString *error = nullptr);

// The carta porte 2.0 saved with the 3.3 invoice `idFactura`, as
// cartaPorteGuardada reads it but for its locations: in the order they were
// captured, each address from the keys the clerk chose (the colonia's
// catalogue row, the municipality's and the locality's keys), a part without
// one from its name, before clavesDomicilioCP keys them.
std::optional<CartaPorteCFDI> cartaPorte20Factura(qv::db::Connection &c, int idFactura, QString *error = nullptr);

// Puts a Mexican address (country "MEX") in the SAT's keys, as the carta
// porte wants them: the state from its key or its name (accents and
// capitals aside) in c_Estado, refused when it is in neither; the
// municipality and the locality from their keys, their names in the state's
// catalogues or the postal code's catalogue row, and left out (never written
// as free text) when none gives them; the colonia as its four-digit key,
// found by key or name among the postal code's colonias when the catalogue
// holds them, else accepted only with the shape of a key.  A foreign
// address keeps its text.  Empty when the address is ready, else the
// sentence that refuses it.
QString clavesDomicilioCP(qv::db::Connection &c, DomicilioCP &d);

// Writes an address into a complement's Domicilio node (2.0 or 3.1, a
// location's or the operator's): every road writes it through here, after
// clavesDomicilioCP put a Mexican one in the SAT's keys.
template <class Domicilio>
void escribeDomicilioCP(Domicilio *d, const DomicilioCP &v) {
    d->SetCalle(v.calle);
    d->SetNumeroExterior(v.numExterior);
    d->SetNumeroInterior(v.numInterior);
    d->SetColonia(v.colonia);
    d->SetLocalidad(v.localidad);
    d->SetReferencia(v.referencia);
    d->SetMunicipio(v.municipio);
    d->SetEstado(v.estado);
    d->SetPais(v.pais);
    d->SetCodigoPostal(v.codigoPostal);
}

// Starts a new complement in the holder and fills it.
void llenaCartaPorte31(const CartaPorteCFDI &cp, CartaPorte31_Obj::TCartaPorte31 &holder);
void llenaCartaPorte20(const CartaPorteCFDI &cp, CartaPorte20_Obj::TCartaPorte20 &holder);
// The 3.3 invoice's 2.0: each location with its IDUbicacion and its own
// distance travelled (when above 0), each goods line with its detail when it
// states a weight or its pieces, and the operator's node always.
void llenaCartaPorte20Factura(const CartaPorteCFDI &cp, CartaPorte20_Obj::TCartaPorte20 &holder);

}  // namespace qv::documents

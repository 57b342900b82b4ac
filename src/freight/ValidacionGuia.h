#pragma once

#include "freight/EstadoGuia.h"
#include "platform/money/Currency.h"

#include <QList>
#include <QString>

// The checks a waybill passes before it is saved, without widgets: each
// takes the values the window read from its controls (or its state blocks)
// and gives its sentences, one per problem, in the order the clerk reads
// them; empty when the check passes.  The window gathers them into
// MensajeErrorGuia and moves the focus where the check says.
namespace qv::freight {

// The CFDI fields: a cascade, only the first problem is told.
struct CamposCFDIGuia {
    QString CveRegimenEmisor, MetodoPagoCliente, CveMetodoPago, CveFormaPago, CveUsoCFDI, LugarExpedicion;
    int IDCatProdServDet = 0, IDCatUnidadMedDet = 0;
    QString CveProdServDet, CveUnidadMedDet, NomUnidadMedDet;
};
QString validaCamposCFDI(const CamposCFDIGuia &c);

// The route fields the company requires; `foco` gets the control of the
// last one missing (the window shows the page "GUÍA" and focuses it).
QString validaRutaRequerida(const RutaGuia &r, const PartesGuia &p, const AjustesGuia &a, Currency totalPagar,
                            QString *foco = nullptr);

// The concept lines add up to the freight (compared to the fourth decimal).
QString validaImporteFlete(Currency importeDet, Currency fleteNeto);

// The paying customer; regime and postcode only for CFDI 4.0.
QString validaCliente(const PartesGuia &p, int idRegimenCliente, const QString &cveRegimenCliente,
                      const QString &cpCliente, bool version40);

// Related CFDI: one row per related document (its id and UUID).
struct RelacionadoGuia {
    int IDFacturaRel = 0;
    QString UUIDRel;
    QString CveTipoRelacion{};  // the relation type chosen when the row was added
};
QString validaCFDIRelacionados(int idCatTipoRelacion, const QString &cveTipoRelacion,
                               const QList<RelacionadoGuia> &filas);

// The carta porte.
struct TotalesCartaPorte {
    Currency TotalDistRec, PesoBrutoTotal;
    int NumTotalMerc = 0, IDUnidadPeso = 0;
    QString CveUnidadPeso, NomUnidadMerc;
};
QString validaTotalesCartaPorte(const TotalesCartaPorte &t);
// The departure or arrival of the carta porte: a date "dd/mm/yyyy" and a
// time "hh:mm:ss" (or "hh:mm"); a blank time, or one of separators only, is
// noon.  Invalid when the date or the time cannot be read.
QDateTime fechaHoraCartaPorte(const QString &fecha, const QString &hora);
QString validaUbicacionesCartaPorte(const PartesGuia &p);
// The complement requires both moments on its locations: one that could not
// be read is told rather than sent wrong.
QString validaFechasCartaPorte(const QDateTime &salida, const QDateTime &llegada);
QString validaMercanciasCartaPorte(const QList<qv::documents::MercanciaCP> &filas);
struct AutotransporteCartaPorte {
    QString NumPermisoSCT, CveTipoPermiso, NomTipoPermiso, CveConfigAuto, PlacaVM, AnioVM, NomAsegRespCivil,
        PolizaRespCivil;
    int IDCatTipoPermiso = 0;
    Currency PesoBrutoVehicular;
};
QString validaAutotransporteCartaPorte(const AutotransporteCartaPorte &a);
QString validaOperadorCartaPorte(int idCatFigura, const QString &cveFigura, const CartaPorteGuia &c,
                                 const QString &numLicencia);

}  // namespace qv::freight

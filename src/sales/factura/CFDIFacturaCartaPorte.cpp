// The carta porte complement of the invoice: the 2.0 builder of the 3.3
// road, which fills the holder from the tab's grids and the values the
// checks left in the window (the 4.0 road builds 3.1 from the stored rows,
// as the waybill does), and the five stores that keep it with the invoice (header, locations,
// goods, motor transport, operator).  The stores run inside the save's unit
// of work, so a failure of any of them leaves nothing of the invoice.
#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/IdentificadoresCP.h"
#include "platform/db/Query.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QRegularExpression>

using qv::Currency;
using namespace qv::documents;

namespace {
// A grid number as the complement writes it: plain digits and ".", no
// grouping, no trailing zeros ("1,000.500" gives "1000.5"); "" when blank.
QString decimalCartaPorte(const QString &celda) {
    QString t = celda.trimmed();
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char('$'));
    if (t.isEmpty()) return QString();
    bool ok = false;
    t.toDouble(&ok);
    if (!ok) return QString();
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
    return t.isEmpty() ? QStringLiteral("0") : t;
}
QString decimalCartaPorte(Currency c) {
    return decimalCartaPorte(c.toString(4));
}
qv::Rate tasa(const QString &celda) {
    QString t = celda.trimmed();
    t.remove(QLatin1Char(','));
    return t.isEmpty() ? qv::Rate() : qv::Rate::fromString(t);
}
int enteroCartaPorteCFDI(const QString &celda) {
    return int(importeDe(celda).raw() / Currency::Scale);
}
QDateTime fechaHora(const QString &celda) {
    return QDateTime::fromString(celda.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
int idElegidoCartaPorteCFDI(QComboBox *combo, const qv::ui::Lista &ids) {
    const int i = combo->currentIndex();
    return i >= 0 ? ids.item(i).trimmed().toInt() : 0;
}
}  // namespace

void CFDIFactura::LlenarCartaPorte20() {
    auto *u = w.ui.get();
    if (!CartaPorte20) CartaPorte20 = new CartaPorte20_Obj::TCartaPorte20;
    CartaPorte20->Nuevo();
    CartaPorte20_Intf::TXMLCartaPorte *cp = CartaPorte20->Complemento;
    cp->SetVersion(QStringLiteral("2.0"));
    cp->SetTranspInternac(QStringLiteral("No"));
    cp->SetTotalDistRec(decimalCartaPorte(w.TotalDistRec));
    // The addresses in the SAT's keys; the road refused the document before
    // its seal when the catalogues refuse one.
    DomiciliosCartaPorte20();

    qv::ui::Grid *gu = u->grdUbicacionesCP;
    for (int r = 1; r < gu->rowCount(); ++r) {
        const auto c = [gu, r](int col) { return gu->cell(col, r).trimmed(); };
        auto *ub = cp->GetUbicaciones()->Add();
        ub->SetTipoUbicacion(c(UbiTipo));
        ub->SetIDUbicacion(c(UbiClave));
        ub->SetRFCRemitenteDestinatario(c(UbiRFC));
        ub->SetNombreRemitenteDestinatario(c(UbiNombre));
        ub->SetNumRegIdTrib(c(UbiRegID));
        ub->SetFechaHoraSalidaLlegada(fechaHora(c(UbiFechaHora)).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
        if (importeDe(c(UbiDistancia)) > Currency()) ub->SetDistanciaRecorrida(decimalCartaPorte(c(UbiDistancia)));
        // The address as DomiciliosCartaPorte20 keyed it before sealing.
        const std::size_t i = std::size_t(r - 1);
        if (i < w.DomiciliosUbicacionesCP20.size())
            qv::documents::escribeDomicilioCP(ub->GetDomicilio(), w.DomiciliosUbicacionesCP20[i]);
    }

    auto *merc = cp->GetMercancias();
    merc->SetPesoBrutoTotal(decimalCartaPorte(w.PesoBrutoTotal));
    merc->SetUnidadPeso(w.CveUnidadPeso);
    merc->SetNumTotalMercancias(w.NumTotalMerc);
    qv::ui::Grid *gm = u->grdMercancias;
    for (int r = 1; r < gm->rowCount(); ++r) {
        const auto c = [gm, r](int col) { return gm->cell(col, r).trimmed(); };
        auto *m = merc->GetMercancia()->Add();
        m->SetBienesTransp(c(MerBienesTransp));
        m->SetDescripcion(c(MerNomBienesTransp));
        m->SetCantidad(decimalCartaPorte(c(MerCantidad)));
        m->SetClaveUnidad(c(MerUnidad));
        m->SetUnidad(c(MerNomUnidad));
        m->SetDimensiones(c(MerDimensiones));
        // Only a goods key that may be hazardous says whether it is.
        if (c(MerEsMatPeligrosoTexto) != QLatin1String("0"))
            m->SetMaterialPeligroso(c(MerEsMatPeligroso).toUpper() != QLatin1String("NO") ? QStringLiteral("Sí")
                                                                           : QStringLiteral("No"));
        m->SetCveMaterialPeligroso(c(MerCveMatPeligroso));
        m->SetEmbalaje(c(MerTipoEmbalaje));
        m->SetPesoEnKg(decimalCartaPorte(c(MerPesoKg)));
        m->SetValorMercancia(decimalCartaPorte(c(MerValor)));
        m->SetMoneda(c(MerMoneda));
        const bool detalle = importeDe(c(MerPesoBruto)) > Currency() || importeDe(c(MerPesoNeto)) > Currency() ||
                             importeDe(c(MerPesoTara)) > Currency() || enteroCartaPorteCFDI(c(MerNumPiezas)) > 0;
        if (detalle) {
            auto *dm = m->GetDetalleMercancia();
            dm->SetUnidadPesoMerc(w.CveUnidadPeso);
            dm->SetPesoBruto(decimalCartaPorte(importeDe(c(MerPesoBruto))));
            dm->SetPesoNeto(decimalCartaPorte(importeDe(c(MerPesoNeto))));
            dm->SetPesoTara(decimalCartaPorte(importeDe(c(MerPesoTara))));
            dm->SetNumPiezas(enteroCartaPorteCFDI(c(MerNumPiezas)));
        }
    }

    auto *at = merc->GetAutotransporte();
    at->SetPermSCT(w.CveTipoPermiso);
    at->SetNumPermisoSCT(u->edtNumPermSCTAuto->text().trimmed());
    auto *iv = at->GetIdentificacionVehicular();
    iv->SetConfigVehicular(w.CveConfigAuto);
    iv->SetPlacaVM(u->edtPlacaVM->text().trimmed());
    iv->SetAnioModeloVM(w.AnioModeloVM);
    auto *seg = at->GetSeguros();
    seg->SetAseguraRespCivil(w.NomAsegRespCiv);
    seg->SetPolizaRespCivil(w.NumPolizaRespCiv);
    seg->SetAseguraMedAmbiente(u->edtAsegMedAmbiente->text().trimmed());
    seg->SetPolizaMedAmbiente(u->edtPolMedAmbiente->text().trimmed());
    seg->SetAseguraCarga(u->edtAsegCarga->text().trimmed());
    seg->SetPolizaCarga(u->edtPolCarga->text().trimmed());
    const QString placaRem = u->edtPlacaRemolque->text().trimmed();
    if (!w.CveRemolque.trimmed().isEmpty() && !placaRem.isEmpty()) {
        auto *rem = at->GetRemolques()->Add();
        rem->SetSubTipoRem(w.CveRemolque);
        rem->SetPlaca(placaRem);
    }

    auto *tf = cp->GetFiguraTransporte()->Add();
    tf->SetTipoFigura(w.CveFiguraTrans);
    tf->SetRFCFigura(w.Operador.rfc);
    tf->SetNumLicencia(u->edtNumLicenciaOp->text().trimmed());
    tf->SetNombreFigura(w.Operador.nombre);
    tf->SetNumRegIdTribFigura(w.Operador.numRegIdTrib);
    if (w.DomicilioFiguraCP20) qv::documents::escribeDomicilioCP(tf->GetDomicilio(), *w.DomicilioFiguraCP20);
}

bool CFDIFactura::DomiciliosCartaPorte20() {
    auto *u = w.ui.get();
    w.DomiciliosUbicacionesCP20.clear();
    w.DomicilioFiguraCP20.reset();
    // The grid keeps each part's name and, when the catalogue gave it, its
    // key: the key first, else the name, which clavesDomicilioCP looks up.
    const auto claveONombre = [](const QString &clave, const QString &nombre) {
        return clave.trimmed().isEmpty() ? nombre.trimmed() : clave.trimmed();
    };
    QString rechazo;
    qv::ui::Grid *gu = u->grdUbicacionesCP;
    for (int r = 1; r < gu->rowCount() && rechazo.isEmpty(); ++r) {
        const auto c = [gu, r](int col) { return gu->cell(col, r).trimmed(); };
        qv::documents::DomicilioCP d;
        d.calle = c(UbiCalle);
        d.numExterior = c(UbiNoExterior);
        d.numInterior = c(UbiNoInterior);
        d.colonia = claveONombre(c(UbiCveColonia), c(UbiColonia));
        d.localidad = claveONombre(c(UbiCveLocalidad), c(UbiLocalidad));
        d.referencia = c(UbiReferencia);
        d.municipio = claveONombre(c(UbiCveMunicipio), c(UbiMunicipio));
        d.estado = claveONombre(c(UbiCveEstado), c(UbiEstado));
        d.pais = c(UbiResidenciaFiscal).isEmpty() ? c(UbiPais) : c(UbiResidenciaFiscal);
        d.codigoPostal = c(UbiCodigoPostal);
        rechazo = qv::documents::clavesDomicilioCP(func->Conexion(), d);
        w.DomiciliosUbicacionesCP20.push_back(d);
    }
    // The schema wants state, country and postcode in the operator's address.
    if (rechazo.isEmpty() && u->chkConDomicilio->isChecked() && !w.Operador.estado.trimmed().isEmpty() &&
        !w.Operador.cvePais.trimmed().isEmpty() && !w.Operador.codigoPostal.trimmed().isEmpty()) {
        qv::documents::DomicilioCP d;
        d.calle = w.Operador.calle;
        d.numExterior = w.Operador.numExterior;
        d.numInterior = w.Operador.numInterior;
        d.colonia = claveONombre(w.Operador.cveColonia, w.Operador.colonia);
        d.localidad = claveONombre(w.Operador.cveLocalidad, w.Operador.localidad);
        d.referencia = w.Operador.referencia;
        d.municipio = claveONombre(w.Operador.cveMunicipio, w.Operador.municipio);
        d.estado = claveONombre(w.Operador.cveEstado, w.Operador.estado);
        d.pais = w.Operador.cvePais.trimmed();
        d.codigoPostal = w.Operador.codigoPostal.trimmed();
        rechazo = qv::documents::clavesDomicilioCP(func->Conexion(), d);
        w.DomicilioFiguraCP20 = d;
    }
    if (rechazo.isEmpty()) return true;
    w.MensajeValidacion += QLatin1Char(' ') + rechazo + QStringLiteral(". ");
    return false;
}

// The carta porte as the save stores it in one call: its header and every
// location, goods line, motor transport and operator row.  A 4.0 invoice
// carries carta porte 3.1, built from these rows as the waybill's is (the
// save gives it its IdCCP); a 3.3 invoice carries 2.0.
bool CFDIFactura::CartaPorteAGuardar(qv::documents::CartaPorteFactura &c) {
    auto *u = w.ui.get();
    c = {};
    if (!UbicacionesCartaPorte(c)) return false;
    MercanciasCartaPorte(c);
    AutotransporteCartaPorte(c);
    FiguraTransporteCartaPorte(c);
    c.version = w.VersionCFDI.trimmed() == QLatin1String("4.0") ? QStringLiteral("3.1") : QStringLiteral("2.0");
    c.transpInternac = u->rbTranspInterSi->isChecked();
    c.entSalMerc = u->cbxEntSalMerc->currentIndex() >= 0 ? u->cbxEntSalMerc->currentText() : QString();
    c.idPaisOrigDest = idElegidoCartaPorteCFDI(u->cbxPaisOriDes, w.cbxIDPaisOriDes);
    c.idCveTransporte = w.IDCveTransporte;
    c.totalDistRec = w.TotalDistRec;
    c.pesoBrutoTotal = w.PesoBrutoTotal;
    c.idUnidadPeso = w.IDUnidadPeso;
    c.numTotalMerc = w.NumTotalMerc;
    return true;
}

bool CFDIFactura::UbicacionesCartaPorte(qv::documents::CartaPorteFactura &filas) {
    qv::ui::Grid *g = w.ui->grdUbicacionesCP;
    // The state of a location, by its key and country.
    qv::db::Query estado(dbmAdministrativo->cnnAdministrativo,
                         QStringLiteral("SELECT e.idcatestado FROM \"cat estado\" e JOIN \"cat pais\" p "
                                        "ON p.cvepais = e.cvepais WHERE e.cveestado = :e AND p.idcatpais = :p"));
    Tfunc catalogos;
    for (int r = 1; r < g->rowCount(); ++r) {
        const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
        const QString tipo = c(UbiTipo).toUpper();
        if (tipo != QLatin1String("ORIGEN") && tipo != QLatin1String("DESTINO")) {
            w.MensajeValidacion +=
                QStringLiteral(" Debe estar indicado el tipo de ubicación (Origen, Destino), Fila ") +
                QString::number(r) + QLatin1Char(' ');
            w.HuboError = true;
            return false;
        }
        Tfunc::CartaPorteUbicacion ub;
        ub.idFactura = w.IDFactura;
        ub.tipoUbicacion = c(UbiTipo);
        ub.numUbicacion = c(UbiClave).mid(2).toInt();
        ub.idUbicacion = c(UbiClave);
        ub.idRFCRemDest = enteroCartaPorteCFDI(c(UbiIDCliente));
        ub.rfcRemDest = c(UbiRFC);
        ub.nomRemDest = c(UbiNombre);
        ub.numRegIDTribRemDest = c(UbiRegID);
        ub.idCatPaisRemDest = enteroCartaPorteCFDI(c(UbiIDCatPais));
        ub.fechaHoraSalLlega = fechaHora(c(UbiFechaHora));
        ub.distRecKm = importeDe(c(UbiDistancia));
        ub.calle = c(UbiCalle);
        ub.numExterior = c(UbiNoExterior);
        ub.numInterior = c(UbiNoInterior);
        ub.colonia = c(UbiColonia);
        ub.localidad = c(UbiCveLocalidad);
        ub.referencia = c(UbiReferencia);
        ub.municipio = c(UbiMunicipio);
        ub.estado = c(UbiEstado);
        ub.idPais = enteroCartaPorteCFDI(c(UbiIDCatPais));
        ub.codigoPostal = c(UbiCodigoPostal);
        // The colonia the clerk chose from the SAT's catalogue is kept with
        // the location, not only its name.
        ub.idCatCPColonia = catalogos.IDCatColoniaDeCP(c(UbiCveColonia), ub.codigoPostal);
        if (!c(UbiCveEstado).isEmpty()) {
            estado.bind(QStringLiteral("e"), c(UbiCveEstado));
            estado.bind(QStringLiteral("p"), ub.idPais);
            estado.open();
            if (!estado.eof()) ub.idCatEstado = int(estado.field(QStringLiteral("idcatestado")).asInt64());
        }
        filas.ubicaciones.push_back(std::move(ub));
    }
    return true;
}

void CFDIFactura::MercanciasCartaPorte(qv::documents::CartaPorteFactura &filas) const {
    qv::ui::Grid *g = w.ui->grdMercancias;
    for (int r = 1; r < g->rowCount(); ++r) {
        const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
        Tfunc::CartaPorteMercancia m;
        m.idFactura = w.IDFactura;
        m.idCatCPCatProdServ = enteroCartaPorteCFDI(c(MerIDCatBienesTransp));
        m.cveBienesTransp = c(MerBienesTransp);
        m.nomBienesTransp = c(MerNomBienesTransp);
        m.cantidad = tasa(c(MerCantidad));
        m.idCatClaveUnidad = enteroCartaPorteCFDI(c(MerIDCatUnidad));
        m.cveUnidad = c(MerUnidad);
        m.unidad = c(MerNomUnidad);
        m.dimensiones = c(MerDimensiones);
        m.materialPeligroso = c(MerEsMatPeligroso).toUpper() != QLatin1String("NO");
        m.idCatCPMatPeligroso = enteroCartaPorteCFDI(c(MerIDCveMatPeligroso));
        m.cveMatPelig = c(MerCveMatPeligroso);
        m.idCatCPTipoEmbalaje = enteroCartaPorteCFDI(c(MerIDTipoEmbalaje));
        m.pesoEnKg = importeDe(c(MerPesoKg));
        m.valorMerc = tasa(c(MerValor));
        m.idCatMoneda = enteroCartaPorteCFDI(c(MerIDCatMoneda));
        m.idCatComExtFracAran = enteroCartaPorteCFDI(c(MerIDFraccion));
        m.idCatCPClaveUnidadPeso = w.IDUnidadPeso;
        m.pesoBruto = importeDe(c(MerPesoBruto));
        m.pesoNeto = importeDe(c(MerPesoNeto));
        m.pesoTara = importeDe(c(MerPesoTara));
        m.numPiezas = enteroCartaPorteCFDI(c(MerNumPiezas));
        filas.mercancias.push_back(std::move(m));
    }
}

void CFDIFactura::AutotransporteCartaPorte(qv::documents::CartaPorteFactura &filas) const {
    auto *u = w.ui.get();
    Tfunc::CartaPorteAutotransporte a;
    a.idFactura = w.IDFactura;
    a.idCatCPTipoPermiso = w.IDTipoPermiso;
    a.numPermisoSCT = u->edtNumPermSCTAuto->text().trimmed();
    a.idCatCPConfigAuto = w.IDConfigAuto;
    a.placaVM = u->edtPlacaVM->text().trimmed();
    a.pesoBrutoVehicular = importeDe(u->edtPesoBrutoVe->text());
    a.anioModeloVM = w.AnioModeloVM;
    a.nomSegRespCivil = w.NomAsegRespCiv;
    a.polSegRespCivil = w.NumPolizaRespCiv;
    a.nomSegMedAmbiente = u->edtAsegMedAmbiente->text().trimmed();
    a.polSegMedAmbiente = u->edtPolMedAmbiente->text().trimmed();
    a.nomSegCarga = u->edtAsegCarga->text().trimmed();
    a.polSegCarga = u->edtPolCarga->text().trimmed();
    a.idCatCPSubTipoRem = w.IDRemolque;
    a.placaRem = u->edtPlacaRemolque->text().trimmed();
    filas.autotransportes.push_back(std::move(a));
}

void CFDIFactura::FiguraTransporteCartaPorte(qv::documents::CartaPorteFactura &filas) const {
    auto *u = w.ui.get();
    Tfunc::CartaPorteFigura f;
    f.idFactura = w.IDFactura;
    f.idFiguraTransporte = w.IDFiguraTransporte;
    f.idCatCPFiguraTransporte = w.IDCatFiguraTrans;
    f.rfcFigura = w.Operador.rfc;
    f.numLicencia = u->edtNumLicenciaOp->text().trimmed();
    f.nombreFigura = w.Operador.nombre;
    f.numRegIDTribFigura = w.Operador.numRegIdTrib;
    f.idCatPais = w.Operador.idCatPais;
    f.calle = w.Operador.calle;
    f.numExterior = w.Operador.numExterior;
    f.numInterior = w.Operador.numInterior;
    f.colonia = w.Operador.colonia;
    f.localidad = w.Operador.localidad;
    f.referencia = w.Operador.referencia;
    f.municipio = w.Operador.municipio;
    f.estado = w.Operador.estado;
    f.idPais = w.Operador.idCatPais;
    f.codigoPostal = w.Operador.codigoPostal;
    filas.figuras.push_back(std::move(f));
}

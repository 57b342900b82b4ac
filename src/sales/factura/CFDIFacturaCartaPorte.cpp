// The carta porte complement of the invoice as its save stores it: the five
// records (header, locations, goods, motor transport, operator) described
// from the tab.  The stores run inside the save's unit of work, so a failure
// of any of them leaves nothing of the invoice; both roads build the
// complement from what they wrote (3.1 on CFDI 4.0, as the waybill does, 2.0
// on 3.3), never from the tab.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/IdentificadoresCP.h"
#include "platform/db/Query.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

using qv::Currency;
using namespace qv::documents;

namespace {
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

// The carta porte as the save stores it in one call: its header and every
// location, goods line, motor transport and operator row.  A 4.0 invoice
// carries carta porte 3.1, built from these rows as the waybill's is (the
// save gives it its IdCCP); a 3.3 invoice carries 2.0, built from them too.
bool CFDIFactura::CartaPorteAGuardar(qv::documents::CartaPorteFactura &c) {
    auto *u = w.ui.get();
    c = {};
    c.version = w.VersionCFDI.trimmed() == QLatin1String("4.0") ? QStringLiteral("3.1") : QStringLiteral("2.0");
    if (!UbicacionesCartaPorte(c)) return false;
    MercanciasCartaPorte(c);
    AutotransporteCartaPorte(c);
    FiguraTransporteCartaPorte(c);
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
        ub.nombreLocalidad = c(UbiLocalidad);
        ub.referencia = c(UbiReferencia);
        ub.municipio = c(UbiMunicipio);
        ub.claveMunicipio = c(UbiCveMunicipio);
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
    filas.figuras.push_back(std::move(f));
    // A 2.0 carta porte states the operator's address only when the clerk
    // asks for it ("Con domicilio"): without it the row keeps none.
    if (filas.version == QLatin1String("2.0") && !u->chkConDomicilio->isChecked()) return;
    Tfunc::CartaPorteFigura &d = filas.figuras.back();
    d.calle = w.Operador.calle;
    d.numExterior = w.Operador.numExterior;
    d.numInterior = w.Operador.numInterior;
    d.colonia = w.Operador.colonia;
    d.localidad = w.Operador.localidad;
    d.referencia = w.Operador.referencia;
    d.municipio = w.Operador.municipio;
    d.estado = w.Operador.estado;
    d.idPais = w.Operador.idCatPais;
    d.codigoPostal = w.Operador.codigoPostal;
}

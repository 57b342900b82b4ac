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
#include "platform/db/Query.h"
#include "documents/FormatosFactura.h"
#include "documents/IdentificadoresCP.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ColumnasFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QRegularExpression>

using qv::Currency;
using qv::sales::importeDe;

namespace {
// A grid number as the complement writes it: plain digits and ".", no
// grouping, no trailing zeros ("1,000.500" gives "1000.5"); "" when blank.
QString decimalCartaPorte(const QString &celda) {
    // Works on the text and not on a parsed number, so the digits stay as they were captured:
    // "$1,250.00" loses its sign and comma, then its zeros and its point, and leaves "1250".
    QString t = celda.trimmed();
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char('$'));
    if (t.isEmpty()) return QString();
    // The parsed value is thrown away; the call is a test. Text that is no number gives "", the
    // same result as a blank cell, so callers can't tell the two apart.
    bool ok = false;
    t.toDouble(&ok);
    if (!ok) return QString();
    // Zeros are cut only once a decimal point is known to be there; without this test "100" would
    // shrink to "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    // The XML gets a digit before the point: ".50" is ".5" after the cut and "0.5" here.
    if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
    // ".000" loses its zeros and then its point, so nothing is left of it; it still was a number
    // and is written as "0".
    return t.isEmpty() ? QStringLiteral("0") : t;
}
// An amount has no blank state, so zero comes out as "0", where the text overload gives "" for a
// blank cell. 12.5 is first printed with four decimals, "12.5000", and trimmed to "12.5".
QString decimalCartaPorte(Currency c) {
    return decimalCartaPorte(c.toString(4));
}
// Reads the quantities and values that are stored as a Rate. Grouping commas go first, and a blank
// cell gives a default Rate without reaching fromString.
qv::Rate tasa(const QString &celda) {
    QString t = celda.trimmed();
    t.remove(QLatin1Char(','));
    return t.isEmpty() ? qv::Rate() : qv::Rate::fromString(t);
}
// The ids and counts of the grids are read through importeDe as well. raw() holds the amount
// multiplied by Scale, so the integer division drops the decimals: "12.75" gives 12.
int enteroCartaPorteCFDI(const QString &celda) {
    return int(importeDe(celda).raw() / Currency::Scale);
}
// The grids show day first and a 24-hour clock. Text in any other shape gives an invalid
// QDateTime, whose toString is an empty string.
QDateTime fechaHora(const QString &celda) {
    return QDateTime::fromString(celda.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
// The ids list runs parallel to the combo's items, so both must be filled in the same order.
// Nothing chosen, or an entry that is no number, gives 0.
int idElegidoCartaPorteCFDI(QComboBox *combo, const qv::ui::Lista &ids) {
    const int i = combo->currentIndex();
    return i >= 0 ? ids.item(i).trimmed().toInt() : 0;
}
}  // namespace

// Refills the 2.0 holder from nothing on each call. The totals, the catalogue keys and the insurer
// of civil liability come from members that the checks must have set before; the rest is read from
// the grids and edits as they stand now.
void TfrmAltaFacElecV33::LlenarCartaPorte20() {
    auto *u = ui.get();
    // The holder is created on first use and kept by the window; Nuevo is called before
    // Complemento is read, so the pointer used below is taken after the restart.
    if (!CartaPorte20) CartaPorte20 = new CartaPorte20_Obj::TCartaPorte20;
    CartaPorte20->Nuevo();
    CartaPorte20_Intf::TXMLCartaPorte *cp = CartaPorte20->Complemento;
    cp->SetVersion(QStringLiteral("2.0"));
    cp->SetTranspInternac(QStringLiteral("No"));
    cp->SetTotalDistRec(decimalCartaPorte(TotalDistRec));
    // The addresses in the SAT's keys; the road refused the document before
    // its seal when the catalogues refuse one.
    DomiciliosCartaPorte20();

    qv::ui::Grid *gu = u->grdUbicacionesCP;
    // Row 0 holds the titles, so the data starts at row 1 and a grid with titles alone adds no
    // location.
    for (int r = 1; r < gu->rowCount(); ++r) {
        const auto c = [gu, r](int col) { return gu->cell(col, r).trimmed(); };
        auto *ub = cp->GetUbicaciones()->Add();
        ub->SetTipoUbicacion(c(UbiTipo));
        ub->SetIDUbicacion(c(UbiClave));
        ub->SetRFCRemitenteDestinatario(c(UbiRFC));
        ub->SetNombreRemitenteDestinatario(c(UbiNombre));
        ub->SetNumRegIdTrib(c(UbiRegID));
        // From the grid's "05/03/2024 14:30:00" to the "2024-03-05T14:30:00" of the XML; a date
        // that can't be read goes in as an empty string.
        ub->SetFechaHoraSalidaLlegada(fechaHora(c(UbiFechaHora)).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
        // A distance of zero, as an origin has, leaves the attribute unset instead of writing "0";
        // "120.50" is written as "120.5".
        if (importeDe(c(UbiDistancia)) > Currency()) ub->SetDistanciaRecorrida(decimalCartaPorte(c(UbiDistancia)));
        // The address as DomiciliosCartaPorte20 keyed it before sealing.
        const std::size_t i = std::size_t(r - 1);
        // Row r has its address at r - 1. The list can be shorter than the grid, because
        // DomiciliosCartaPorte20 stops at the first refusal: if row 2 of 3 is refused the list has
        // two entries, and row 3 gets no address here.
        if (i < DomiciliosUbicacionesCP20.size())
            qv::sales::escribeDomicilioCP(ub->GetDomicilio(), DomiciliosUbicacionesCP20[i]);
    }

    auto *merc = cp->GetMercancias();
    // The weight, its unit and the count are the members that CartaPorteAGuardar stores too, so
    // the XML and the stored header carry the same totals.
    merc->SetPesoBrutoTotal(decimalCartaPorte(PesoBrutoTotal));
    merc->SetUnidadPeso(CveUnidadPeso);
    merc->SetNumTotalMercancias(NumTotalMerc);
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
        // The detail block is asked for when at least one weight is above zero or there is a whole
        // piece. Pieces are cut to an integer first, so 0.5 does not count.
        const bool detalle = importeDe(c(MerPesoBruto)) > Currency() || importeDe(c(MerPesoNeto)) > Currency() ||
                             importeDe(c(MerPesoTara)) > Currency() || enteroCartaPorteCFDI(c(MerNumPiezas)) > 0;
        if (detalle) {
            auto *dm = m->GetDetalleMercancia();
            dm->SetUnidadPesoMerc(CveUnidadPeso);
            // The weights pass through Currency on purpose: once the block exists, a weight of
            // zero is written as "0". A line with a gross weight of 10 and no net or tare gives
            // "10", "0" and "0".
            dm->SetPesoBruto(decimalCartaPorte(importeDe(c(MerPesoBruto))));
            dm->SetPesoNeto(decimalCartaPorte(importeDe(c(MerPesoNeto))));
            dm->SetPesoTara(decimalCartaPorte(importeDe(c(MerPesoTara))));
            dm->SetNumPiezas(enteroCartaPorteCFDI(c(MerNumPiezas)));
        }
    }

    // Motor transport hangs from the goods node and not from the complement itself, which is why
    // it is reached through merc.
    auto *at = merc->GetAutotransporte();
    at->SetPermSCT(CveTipoPermiso);
    at->SetNumPermisoSCT(u->edtNumPermSCTAuto->text().trimmed());
    auto *iv = at->GetIdentificacionVehicular();
    iv->SetConfigVehicular(CveConfigAuto);
    iv->SetPlacaVM(u->edtPlacaVM->text().trimmed());
    iv->SetAnioModeloVM(AnioModeloVM);
    auto *seg = at->GetSeguros();
    seg->SetAseguraRespCivil(NomAsegRespCiv);
    seg->SetPolizaRespCivil(NumPolizaRespCiv);
    seg->SetAseguraMedAmbiente(u->edtAsegMedAmbiente->text().trimmed());
    seg->SetPolizaMedAmbiente(u->edtPolMedAmbiente->text().trimmed());
    seg->SetAseguraCarga(u->edtAsegCarga->text().trimmed());
    seg->SetPolizaCarga(u->edtPolCarga->text().trimmed());
    const QString placaRem = u->edtPlacaRemolque->text().trimmed();
    // A trailer needs both its type key and its plate; with either one blank no trailer is added,
    // and the vehicle goes out alone.
    if (!CveRemolque.trimmed().isEmpty() && !placaRem.isEmpty()) {
        auto *rem = at->GetRemolques()->Add();
        rem->SetSubTipoRem(CveRemolque);
        rem->SetPlaca(placaRem);
    }

    auto *tf = cp->GetFiguraTransporte()->Add();
    tf->SetTipoFigura(CveFiguraTrans);
    tf->SetRFCFigura(Operador.rfc);
    tf->SetNumLicencia(u->edtNumLicenciaOp->text().trimmed());
    tf->SetNombreFigura(Operador.nombre);
    tf->SetNumRegIdTribFigura(Operador.numRegIdTrib);
    // The address is there only if DomiciliosCartaPorte20 built one in this same run; otherwise
    // the operator goes without it.
    if (DomicilioFiguraCP20) qv::sales::escribeDomicilioCP(tf->GetDomicilio(), *DomicilioFiguraCP20);
}

// Builds the addresses with catalogue keys and leaves them in two members for LlenarCartaPorte20
// to write. The first refusal ends the work, goes to MensajeValidacion and gives false.
bool TfrmAltaFacElecV33::DomiciliosCartaPorte20() {
    auto *u = ui.get();
    DomiciliosUbicacionesCP20.clear();
    // Both members are emptied first, since it can run more than once for a document: rows would
    // pile up, and an operator's address would outlive the unticking of chkConDomicilio.
    DomicilioFiguraCP20.reset();
    // The grid keeps each part's name and, when the catalogue gave it, its
    // key: the key first, else the name, which clavesDomicilioCP looks up.
    const auto claveONombre = [](const QString &clave, const QString &nombre) {
        return clave.trimmed().isEmpty() ? nombre.trimmed() : clave.trimmed();
    };
    QString rechazo;
    qv::ui::Grid *gu = u->grdUbicacionesCP;
    for (int r = 1; r < gu->rowCount() && rechazo.isEmpty(); ++r) {
        const auto c = [gu, r](int col) { return gu->cell(col, r).trimmed(); };
        qv::sales::DomicilioCP d;
        d.calle = c(UbiCalle);
        d.numExterior = c(UbiNoExterior);
        d.numInterior = c(UbiNoInterior);
        d.colonia = claveONombre(c(UbiCveColonia), c(UbiColonia));
        d.localidad = claveONombre(c(UbiCveLocalidad), c(UbiLocalidad));
        d.referencia = c(UbiReferencia);
        d.municipio = claveONombre(c(UbiCveMunicipio), c(UbiMunicipio));
        d.estado = claveONombre(c(UbiCveEstado), c(UbiEstado));
        // The country of tax residence wins over the country of the address, which is used when
        // the first is blank: "USA" and "MEX" give "USA".
        d.pais = c(UbiResidenciaFiscal).isEmpty() ? c(UbiPais) : c(UbiResidenciaFiscal);
        d.codigoPostal = c(UbiCodigoPostal);
        // An empty result means accepted. The call comes before push_back because the list takes a
        // copy: what is kept is d as clavesDomicilioCP leaves it.
        rechazo = qv::sales::clavesDomicilioCP(func->Conexion(), d);
        // A refused address is added as well, so the positions keep matching the grid rows up to
        // the one that failed.
        DomiciliosUbicacionesCP20.push_back(d);
    }
    // The schema wants state, country and postcode in the operator's address.
    if (rechazo.isEmpty() && u->chkConDomicilio->isChecked() && !Operador.estado.trimmed().isEmpty() &&
        !Operador.cvePais.trimmed().isEmpty() && !Operador.codigoPostal.trimmed().isEmpty()) {
        qv::sales::DomicilioCP d;
        d.calle = Operador.calle;
        d.numExterior = Operador.numExterior;
        d.numInterior = Operador.numInterior;
        d.colonia = claveONombre(Operador.cveColonia, Operador.colonia);
        d.localidad = claveONombre(Operador.cveLocalidad, Operador.localidad);
        d.referencia = Operador.referencia;
        d.municipio = claveONombre(Operador.cveMunicipio, Operador.municipio);
        d.estado = claveONombre(Operador.cveEstado, Operador.estado);
        d.pais = Operador.cvePais.trimmed();
        d.codigoPostal = Operador.codigoPostal.trimmed();
        rechazo = qv::sales::clavesDomicilioCP(func->Conexion(), d);
        DomicilioFiguraCP20 = d;
    }
    if (rechazo.isEmpty()) return true;
    // The text is appended, with a space before and a stop after, so that it can follow messages
    // already gathered there.
    MensajeValidacion += QLatin1Char(' ') + rechazo + QStringLiteral(". ");
    return false;
}

// The carta porte as the save stores it in one call: its header and every
// location, goods line, motor transport and operator row.  A 4.0 invoice
// carries carta porte 3.1, built from these rows as the waybill's is (the
// save gives it its IdCCP); a 3.3 invoice carries 2.0.
bool TfrmAltaFacElecV33::CartaPorteAGuardar(qv::sales::CartaPorteFactura &c) {
    auto *u = ui.get();
    // The row builders below append to c, so a structure used before would keep its old rows and
    // store them twice.
    c = {};
    // Locations go first because they alone can refuse. On false, c may already hold the rows
    // before the bad one and must not be stored.
    if (!UbicacionesCartaPorte(c)) return false;
    MercanciasCartaPorte(c);
    AutotransporteCartaPorte(c);
    FiguraTransporteCartaPorte(c);
    // Only "4.0" selects 3.1; any other text, a blank one included, gives 2.0.
    c.version = VersionCFDI.trimmed() == QLatin1String("4.0") ? QStringLiteral("3.1") : QStringLiteral("2.0");
    c.transpInternac = u->rbTranspInterSi->isChecked();
    c.entSalMerc = u->cbxEntSalMerc->currentIndex() >= 0 ? u->cbxEntSalMerc->currentText() : QString();
    c.idPaisOrigDest = idElegidoCartaPorteCFDI(u->cbxPaisOriDes, cbxIDPaisOriDes);
    c.idCveTransporte = IDCveTransporte;
    c.totalDistRec = TotalDistRec;
    c.pesoBrutoTotal = PesoBrutoTotal;
    c.idUnidadPeso = IDUnidadPeso;
    c.numTotalMerc = NumTotalMerc;
    return true;
}

// Turns each grid row into a stored location. A row whose type is neither origin nor destination
// stops the work with a message and HuboError set, so the save can tell the user which row to
// correct.
bool TfrmAltaFacElecV33::UbicacionesCartaPorte(qv::sales::CartaPorteFactura &filas) {
    qv::ui::Grid *g = ui->grdUbicacionesCP;
    // The state of a location, by its key and country.
    qv::db::Query estado(dbmAdministrativo->cnnAdministrativo,
                         QStringLiteral("SELECT e.idcatestado FROM \"cat estado\" e JOIN \"cat pais\" p "
                                        "ON p.cvepais = e.cvepais WHERE e.cveestado = :e AND p.idcatpais = :p"));
    for (int r = 1; r < g->rowCount(); ++r) {
        const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
        // Upper case serves the comparison only; the row keeps the type as the grid shows it, so
        // "Origen" is accepted and stored as "Origen".
        const QString tipo = c(UbiTipo).toUpper();
        if (tipo != QLatin1String("ORIGEN") && tipo != QLatin1String("DESTINO")) {
            MensajeValidacion += QStringLiteral(" Debe estar indicado el tipo de ubicación (Origen, Destino), Fila ") +
                                 QString::number(r) + QLatin1Char(' ');
            HuboError = true;
            return false;
        }
        Tfunc::CartaPorteUbicacion ub;
        ub.idFactura = IDFactura;
        ub.tipoUbicacion = c(UbiTipo);
        // The number is the key without its two-letter prefix: "OR000001" leaves "000001", which
        // gives 1. A key without digits after the prefix gives 0.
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
        // The state's id is looked up only when the row has a state key, and together with the
        // country, since the same key may exist in another one. ub.idPais must therefore be set
        // before this point. A key that isn't found leaves idCatEstado as it was built.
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

void TfrmAltaFacElecV33::MercanciasCartaPorte(qv::sales::CartaPorteFactura &filas) const {
    qv::ui::Grid *g = ui->grdMercancias;
    for (int r = 1; r < g->rowCount(); ++r) {
        const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
        Tfunc::CartaPorteMercancia m;
        m.idFactura = IDFactura;
        m.idCatCPCatProdServ = enteroCartaPorteCFDI(c(MerIDCatBienesTransp));
        m.cveBienesTransp = c(MerBienesTransp);
        m.nomBienesTransp = c(MerNomBienesTransp);
        m.cantidad = tasa(c(MerCantidad));
        m.idCatClaveUnidad = enteroCartaPorteCFDI(c(MerIDCatUnidad));
        m.cveUnidad = c(MerUnidad);
        m.unidad = c(MerNomUnidad);
        m.dimensiones = c(MerDimensiones);
        // Anything but "NO", in upper or lower case, counts as hazardous, which is the same
        // comparison LlenarCartaPorte20 makes for the XML.
        m.materialPeligroso = c(MerEsMatPeligroso).toUpper() != QLatin1String("NO");
        m.idCatCPMatPeligroso = enteroCartaPorteCFDI(c(MerIDCveMatPeligroso));
        m.cveMatPelig = c(MerCveMatPeligroso);
        m.idCatCPTipoEmbalaje = enteroCartaPorteCFDI(c(MerIDTipoEmbalaje));
        m.pesoEnKg = importeDe(c(MerPesoKg));
        m.valorMerc = tasa(c(MerValor));
        m.idCatMoneda = enteroCartaPorteCFDI(c(MerIDCatMoneda));
        m.idCatComExtFracAran = enteroCartaPorteCFDI(c(MerIDFraccion));
        // One unit of weight serves the whole waybill: every line takes the header's, not one of
        // its own.
        m.idCatCPClaveUnidadPeso = IDUnidadPeso;
        m.pesoBruto = importeDe(c(MerPesoBruto));
        m.pesoNeto = importeDe(c(MerPesoNeto));
        m.pesoTara = importeDe(c(MerPesoTara));
        m.numPiezas = enteroCartaPorteCFDI(c(MerNumPiezas));
        filas.mercancias.push_back(std::move(m));
    }
}

// Adds exactly one row. The trailer's id and plate are stored as they stand, even when one is
// blank, while the 2.0 builder writes a trailer only with both.
void TfrmAltaFacElecV33::AutotransporteCartaPorte(qv::sales::CartaPorteFactura &filas) const {
    auto *u = ui.get();
    Tfunc::CartaPorteAutotransporte a;
    a.idFactura = IDFactura;
    a.idCatCPTipoPermiso = IDTipoPermiso;
    a.numPermisoSCT = u->edtNumPermSCTAuto->text().trimmed();
    a.idCatCPConfigAuto = IDConfigAuto;
    a.placaVM = u->edtPlacaVM->text().trimmed();
    a.pesoBrutoVehicular = importeDe(u->edtPesoBrutoVe->text());
    a.anioModeloVM = AnioModeloVM;
    a.nomSegRespCivil = NomAsegRespCiv;
    a.polSegRespCivil = NumPolizaRespCiv;
    a.nomSegMedAmbiente = u->edtAsegMedAmbiente->text().trimmed();
    a.polSegMedAmbiente = u->edtPolMedAmbiente->text().trimmed();
    a.nomSegCarga = u->edtAsegCarga->text().trimmed();
    a.polSegCarga = u->edtPolCarga->text().trimmed();
    a.idCatCPSubTipoRem = IDRemolque;
    a.placaRem = u->edtPlacaRemolque->text().trimmed();
    filas.autotransportes.push_back(std::move(a));
}

// Adds one row for the operator last shown by MuestraOperador. The address is stored by its names
// and whether or not chkConDomicilio is ticked; that box matters only to DomiciliosCartaPorte20.
void TfrmAltaFacElecV33::FiguraTransporteCartaPorte(qv::sales::CartaPorteFactura &filas) const {
    auto *u = ui.get();
    Tfunc::CartaPorteFigura f;
    f.idFactura = IDFactura;
    f.idFiguraTransporte = IDFiguraTransporte;
    f.idCatCPFiguraTransporte = IDCatFiguraTrans;
    f.rfcFigura = Operador.rfc;
    // The licence is taken from the edit and not from Operador, as the XML does, so both carry
    // what the tab shows.
    f.numLicencia = u->edtNumLicenciaOp->text().trimmed();
    f.nombreFigura = Operador.nombre;
    f.numRegIDTribFigura = Operador.numRegIdTrib;
    f.idCatPais = Operador.idCatPais;
    f.calle = Operador.calle;
    f.numExterior = Operador.numExterior;
    f.numInterior = Operador.numInterior;
    f.colonia = Operador.colonia;
    f.localidad = Operador.localidad;
    f.referencia = Operador.referencia;
    f.municipio = Operador.municipio;
    f.estado = Operador.estado;
    f.idPais = Operador.idCatPais;
    f.codigoPostal = Operador.codigoPostal;
    filas.figuras.push_back(std::move(f));
}

// The carta porte checks of the invoice window: the six the save command runs
// and the two of the capture (one location, one goods line).  They read the
// captured controls into the window fields the complement's builder and
// stores use, and gather whole sentences in MensajeValidacion; an unreadable
// number counts as 0 and fails its own test, never the check itself.
#include "data/Tfunc.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/FormatosFactura.h"
#include "documents/MercanciaCartaPorte.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ColumnasFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QRadioButton>

using qv::Currency;
using qv::sales::conMascara;
using qv::sales::importeDe;

namespace {
// The entry of a hidden list at the combo's chosen index ("" with none).
QString elegido(QComboBox *combo, const qv::ui::Lista &lista) {
    // A combo with nothing chosen has index -1, which must not reach the list. The hidden list is
    // read by position, so it has to be filled in the same order as the combo; an entry added to
    // one alone would pair a visible name with another row's key.
    const int i = combo->currentIndex();
    return i >= 0 ? lista.item(i).trimmed() : QString();
}
// The id of a hidden id list at the combo's chosen index (0 with none or
// when it is not a whole number).
int idElegido(QComboBox *combo, const qv::ui::Lista &ids) {
    // Callers test the result with <= 0, so a blank entry or one such as "12.5" ends up in the
    // same message as no selection at all.
    bool ok = false;
    const int id = elegido(combo, ids).toInt(&ok);
    return ok ? id : 0;
}
// A screen amount to four decimals (0 when blank or unreadable).
Currency cuatro(const QString &texto) {
    return importeDe(texto);
}
// The whole part of a screen number, cut toward zero and not rounded: "12.75" gives 12 and "0.9"
// gives 0. A count or an id below 1 therefore fails the callers' tests even when something was
// typed.
int enteroCartaPorteValidacion(const QString &texto) {
    const Currency v = importeDe(texto);
    return int(v.raw() / Currency::Scale);
}
// The grid's own row index goes into the text, and since the loops start at 1 the first line under
// the header reads "Fila 1". The leading comma joins the sentence before it, and the trailing
// space parts it from the next one.
QString filaCartaPorteValidacion(int r) {
    return QStringLiteral(", Fila ") + QString::number(r) + QLatin1Char(' ');
}
// The floor for dates that count as filled. The comparison is strictly greater, so 01/01/1900
// 00:00:00 itself is treated as empty.
const QDateTime Vacia(QDate(1900, 1, 1), QTime(0, 0));

// Being checked is not enough: the caption must also read Sí, in either case and with or without
// the accent. Changing the button's text in the form to another word would make this return false
// for a checked button.
bool esSiCartaPorteValidacion(QRadioButton *si) {
    if (!si->isChecked()) return false;
    const QString t = si->text().trimmed().toUpper();
    return t == QStringLiteral("SÍ") || t == QStringLiteral("SI");
}
}  // namespace

// Reads the general data of the complement and runs its tests to the end without stopping at the
// first failure, so the user sees what is wrong in one pass. The window fields are overwritten
// even when the result is false.
bool TfrmAltaFacElecV33::ValidarCartaPorte() {
    auto *u = ui.get();
    bool ok = true;
    // Adds a sentence and marks the check as failed. The sentences carry a space at both ends
    // because they are joined with nothing between them.
    const auto falla = [&](const char *texto) {
        MensajeValidacion += QString::fromUtf8(texto);
        ok = false;
    };
    // The id and the key come from two lists at the same index and are tested apart, since either
    // entry may be blank on its own. With no selection both sentences are added.
    IDCveTransporte = idElegido(u->cbxViaEntSal, cbxIDCveTrans);
    CveTransporte = elegido(u->cbxViaEntSal, cbxCveTrans);
    if (IDCveTransporte <= 0) falla(" No está selecciondo el identificador de la clave de transporte. ");
    if (CveTransporte.isEmpty()) falla(" No está seleccionda la clave de transporte. ");
    TotalDistRec = cuatro(u->edtTotalDistRec->text());
    if (TotalDistRec <= Currency()) falla(" Debe capturar el total de la distanci recorrida (en km). ");
    // The count is cut to its whole part first, so "0.5" becomes 0 and is refused.
    NumTotalMerc = enteroCartaPorteValidacion(u->edtNumTotalMerc->text());
    if (NumTotalMerc <= 0) falla(" Debe capturar el número total de las mercancías transportadas. ");
    PesoBrutoTotal = cuatro(u->edtPesoBrutoTotal->text());
    if (PesoBrutoTotal <= Currency()) falla(" Debe capturar el total del peso bruto de la mercncía. ");
    // ValidarMercancia fills IDUnidadPeso and CveUnidadPeso from this same combo, so the two
    // methods share these fields and the last one run decides their values.
    IDUnidadPeso = idElegido(u->cbxUnidadPeso, cbxIDUnidadPeso);
    CveUnidadPeso = elegido(u->cbxUnidadPeso, cbxCveUnidadPeso);
    NomUnidadPeso = elegido(u->cbxUnidadPeso, cbxNomUnidadPeso);
    if (IDUnidadPeso <= 0) falla(" No está selecciondo el identificador de la unidad peso de la mercancía. ");
    if (CveUnidadPeso.isEmpty()) falla(" No está seleccionda la clave de la unidad peso de la mercancía. ");
    if (NomUnidadMerc.trimmed().isEmpty()) falla(" No está selecciondo el nombre de la unidad de la mercancía. ");
    return ok;
}

// Checks each captured location straight from the grid; apart from MensajeValidacion it changes no
// window field. A grid with only its header skips the loop and returns true.
bool TfrmAltaFacElecV33::ValidarUbicaciones() {
    qv::ui::Grid *g = ui->grdUbicacionesCP;
    const bool v40 = VersionCFDI.trimmed() == QLatin1String("4.0");
    bool ok = true;
    for (int r = 1; r < g->rowCount(); ++r) {
        // Declared inside the loop because it captures r: each sentence ends with the row it
        // belongs to.
        const auto falla = [&](const char *texto) {
            MensajeValidacion += QString::fromUtf8(texto) + filaCartaPorteValidacion(r);
            ok = false;
        };
        // Upper case makes "Origen" and "ORIGEN" equal in the comparisons below.
        const QString tipo = g->cell(UbiTipo, r).trimmed().toUpper();
        const QString rfc = g->cell(UbiRFC, r).trimmed();
        // Date and time must both be in the cell in this layout, as in "05/03/2024 14:30:00". A
        // date alone gives an invalid value and so fails fechaBien.
        const QDateTime fecha = QDateTime::fromString(g->cell(UbiFechaHora, r).trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        const bool fechaBien = fecha.isValid() && fecha > Vacia;
        const QString estado = g->cell(UbiEstado, r).trimmed(), pais = g->cell(UbiPais, r).trimmed(), cp = g->cell(UbiCodigoPostal, r).trimmed();
        // The ids are kept as text in the cells; a blank one becomes 0 and is caught by the < 1
        // tests.
        const int idPersona = enteroCartaPorteValidacion(g->cell(UbiIDCliente, r)),
                  idPais = enteroCartaPorteValidacion(g->cell(UbiIDCatPais, r));
        if (tipo != QLatin1String("ORIGEN") && tipo != QLatin1String("DESTINO"))
            falla(" Debe estar indicado el tipo de ubicación (Origen, Destino)");
        // The two branches make the same seven tests and differ only in the wording, sender and
        // departure here, recipient and arrival below.
        if (tipo == QLatin1String("ORIGEN")) {
            if (idPersona < 1) falla(" Debe estar seleccionado correctamente el Remitente");
            if (rfc.isEmpty()) falla(" Debe estar indicado el RFC del Remitente");
            if (!fechaBien) falla(" Debe estar indicada correctamente la fecha y hora de salida de la mercancía");
            if (estado.isEmpty()) falla(" Debe estar indicado el Estado del Remitente");
            if (pais.isEmpty()) falla(" Debe estar indicado el País del Remitente");
            if (idPais < 1) falla(" Debe estar indicado correctamente la clave de país del Remitente");
            if (cp.isEmpty()) falla(" Debe estar indicado el Código Postal del Remitente");
        } else {
            // A row whose type is neither of the two also comes through here, so it gets the type
            // sentence followed by whichever recipient sentences apply.
            if (idPersona < 1) falla(" Debe estar indicado correctamente el Destinatario");
            if (rfc.isEmpty()) falla(" Debe estar indicado el RFC del Destinatario");
            if (!fechaBien)
                falla(" Debe estar indicada correctamente la fecha y hora de llegada aproximada de la mercancía");
            if (estado.isEmpty()) falla(" Debe estar indicado el Estado del Destinatario");
            if (pais.isEmpty()) falla(" Debe estar indicado el País del Destinatario");
            if (idPais < 1) falla(" Debe estar indicado correctamente la clave de país del Destinatario");
            if (cp.isEmpty()) falla(" Debe estar indicado el Código Postal del Destinatario");
        }
        // Carta porte 3.1 writes a Mexican address in the SAT's keys: the
        // address as the save stores it must find them before anything is
        // stored.
        if (v40 && !estado.isEmpty()) {
            // Reached only with a state present, because an empty one has already been reported
            // above and would only add a second complaint about the same cell.
            qv::sales::DomicilioCP d;
            const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
            // The country handed over is the one in the UbiResidenciaFiscal column; the UbiPais
            // text read earlier serves only for the test that it is not blank.
            d.pais = c(UbiResidenciaFiscal);
            // The key column wins and the written name is the fallback, here and in the three
            // fields below. With "JAL" in UbiCveEstado and "Jalisco" in UbiEstado the state passed
            // is "JAL"; with the key blank it is "Jalisco".
            d.estado = c(UbiCveEstado).isEmpty() ? estado : c(UbiCveEstado);
            d.municipio = c(UbiCveMunicipio).isEmpty() ? c(UbiMunicipio) : c(UbiCveMunicipio);
            d.localidad = c(UbiCveLocalidad).isEmpty() ? c(UbiLocalidad) : c(UbiCveLocalidad);
            d.colonia = c(UbiCveColonia).isEmpty() ? c(UbiColonia) : c(UbiCveColonia);
            d.codigoPostal = cp;
            // Returns the reason for refusing the address, or an empty text when it is accepted.
            // It works through the database connection, once for each row that gets here.
            const QString rechazo = qv::sales::clavesDomicilioCP(func->Conexion(), d);
            if (!rechazo.isEmpty()) {
                MensajeValidacion += QLatin1Char(' ') + rechazo + filaCartaPorteValidacion(r);
                ok = false;
            }
        }
    }
    return ok;
}

// Compares the totals typed in the window with the goods grid. It reads the controls again instead
// of NumTotalMerc and PesoBrutoTotal, so it does not depend on ValidarCartaPorte having run before
// it.
bool TfrmAltaFacElecV33::ValidarTotalesMercancias() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdMercancias;
    bool ok = true;
    // rowCount includes the header, hence the minus one: three goods lines make a rowCount of 4
    // and the box must say 3.
    if (enteroCartaPorteValidacion(u->edtNumTotalMerc->text()) != g->rowCount() - 1) {
        MensajeValidacion +=
            QStringLiteral(" El número total de mercancías debe coincidir con la lista de las mercancías. ");
        ok = false;
    }
    Currency suma;
    for (int r = 1; r < g->rowCount(); ++r) suma += cuatro(g->cell(MerPesoKg, r));
    // The match is exact, with no tolerance, and both sides go through cuatro so they are read
    // alike. Lines of 10.5 and 4.25 need 14.75 in the box; 14.7 is refused.
    if (cuatro(u->edtPesoBrutoTotal->text()) != suma) {
        MensajeValidacion +=
            QStringLiteral(" Debe corresponder la suma del Peso en Kg con el Peso Bruto Total de las mercancías. ");
        ok = false;
    }
    return ok;
}

// Checks each goods line in the grid by itself; how the lines add up is left to
// ValidarTotalesMercancias.
bool TfrmAltaFacElecV33::ValidarMercancias() {
    qv::ui::Grid *g = ui->grdMercancias;
    bool ok = true;
    for (int r = 1; r < g->rowCount(); ++r) {
        const auto falla = [&](const char *texto) {
            MensajeValidacion += QString::fromUtf8(texto) + filaCartaPorteValidacion(r);
            ok = false;
        };
        // One sentence serves both the key and its id, so a line lacking the two shows it twice
        // with the same row number.
        const char *clave = " Debe estar indicada la clave de los Bienes Transportados";
        if (g->cell(MerBienesTransp, r).trimmed().isEmpty()) falla(clave);
        if (enteroCartaPorteValidacion(g->cell(MerIDCatBienesTransp, r)) <= 0) falla(clave);
        if (g->cell(MerNomBienesTransp, r).trimmed().isEmpty()) falla(" Debe estar indicada la descrpción de los Bienes Transportados");
        if (importeDe(g->cell(MerCantidad, r)) <= Currency())
            falla(" Debe estar indicada la cantidad de la mercancía de los Bienes Transportados");
        const char *unidad = " Debe estar indicada la clave de la unidad de la mercancía";
        if (g->cell(MerUnidad, r).trimmed().isEmpty()) falla(unidad);
        if (enteroCartaPorteValidacion(g->cell(MerIDCatUnidad, r)) <= 0) falla(unidad);
        // The sum of weights cannot reveal a line left at zero, since it adds nothing to the
        // total; this test on each line does.
        if (importeDe(g->cell(MerPesoKg, r)) <= Currency()) falla(" Debe estar indicado el peso en kg de las mercancías");
    }
    return ok;
}

// Loads the permit, vehicle, insurance and trailer data into the window fields and tests them all,
// leaving the fields set even on failure.
bool TfrmAltaFacElecV33::ValidarAutotransporte() {
    auto *u = ui.get();
    bool ok = true;
    const auto falla = [&](const char *texto) {
        MensajeValidacion += QString::fromUtf8(texto);
        ok = false;
    };
    NumPermisoSCT = u->edtNumPermSCTAuto->text().trimmed();
    if (NumPermisoSCT.isEmpty()) falla(" No está capturado el número de permiso de la SCT. ");
    // Id, key and name come from three parallel lists at one index, as they do for the vehicle
    // configuration and the trailer below. Leaving one of these combos unselected therefore adds
    // three sentences.
    IDTipoPermiso = idElegido(u->cbxTipoPermSCTAuto, cbxIDPermiso);
    CveTipoPermiso = elegido(u->cbxTipoPermSCTAuto, cbxCvePermiso);
    NomTipoPermiso = elegido(u->cbxTipoPermSCTAuto, cbxNomPermiso);
    if (IDTipoPermiso <= 0) falla(" No está selecciondo el identificador del tipo de permiso por la SCT. ");
    if (CveTipoPermiso.isEmpty()) falla(" No está seleccionda la clave del tipo de permiso por la SCT. ");
    if (NomTipoPermiso.isEmpty()) falla(" No está selecciondo el nombre del tipo de permiso por la SCT. ");
    IDConfigAuto = idElegido(u->cbxConfigAuto, cbxIDConfigAuto);
    CveConfigAuto = elegido(u->cbxConfigAuto, cbxCveConfigAuto);
    NomConfigAuto = elegido(u->cbxConfigAuto, cbxNomConfigAuto);
    if (IDConfigAuto <= 0) falla(" No está selecciondo el identificador de la configuración vehicular. ");
    if (CveConfigAuto.isEmpty()) falla(" No está seleccionda la clave de la configuración vehicular. ");
    if (NomConfigAuto.isEmpty()) falla(" No está selecciondo el nombre de la configuración vehicular. ");
    PlacaVM = u->edtPlacaVM->text().trimmed();
    if (PlacaVM.isEmpty()) falla(" No está capturado el número de placa del vehículo motor. ");
    const QString anio = u->edtAnioVM->text().trimmed();
    bool esEntero = false;
    // Only a plain whole number is accepted, so "2024" is kept while "2024.5" leaves the year at
    // 0.
    AnioModeloVM = anio.toInt(&esEntero);
    if (!esEntero) AnioModeloVM = 0;
    if (anio.isEmpty()) falla(" No está capturado el año modelo del vehículo motor. ");
    // A blank year gets this sentence as well as the one before it, because it has become 0. The
    // lowest year that passes is 1901.
    if (AnioModeloVM <= 1900) falla(" No está capturado correctamente el año modelo del vehículo motor. ");
    // Carta porte 3.1, the one of CFDI 4.0, wants the vehicle's gross weight.
    if (VersionCFDI.trimmed() == QLatin1String("4.0") && qv::sales::importeDe(u->edtPesoBrutoVe->text()) <= Currency())
        falla(" No está capturado el peso bruto del vehículo motor. ");
    NomAsegRespCiv = u->edtNomAsegRespCiv->text().trimmed();
    NumPolizaRespCiv = u->edtNumPolizaRespCiv->text().trimmed();
    if (NomAsegRespCiv.isEmpty()) falla(" Debe indicar el nombre de la Aseguradora de Responsabilidad Civil. ");
    if (NumPolizaRespCiv.isEmpty()) falla(" Debe indicar el número de póliza del Seguro de Responsabilidad Civil. ");
    // The trailer is compulsory in this check: its type and its plate are tested whatever the
    // vehicle configuration chosen above.
    IDRemolque = idElegido(u->cbxRemolque, cbxIDRemolque);
    CveRemolque = elegido(u->cbxRemolque, cbxCveRemolque);
    NomRemolque = elegido(u->cbxRemolque, cbxNomRemolque);
    if (IDRemolque <= 0) falla(" No está selecciondo el identificador del tipo de remolque. ");
    if (CveRemolque.isEmpty()) falla(" No está seleccionda la clave del tipo de remolque. ");
    if (NomRemolque.isEmpty()) falla(" No está selecciondo el nombre del tipo de remolque. ");
    PlacaRemolque = u->edtPlacaRemolque->text().trimmed();
    if (PlacaRemolque.isEmpty()) falla(" No está capturado el número de placa del remolque. ");
    return ok;
}

// Only the transport figure is read from its combo here. IDFiguraTransporte and Operador must
// already be filled when this runs, and the licence number is tested in its box without being
// copied to a field.
bool TfrmAltaFacElecV33::ValidarOperador() {
    auto *u = ui.get();
    bool ok = true;
    const auto falla = [&](const char *texto) {
        MensajeValidacion += QString::fromUtf8(texto);
        ok = false;
    };
    IDCatFiguraTrans = idElegido(u->cbxFiguraTrans, cbxIDFiguraTrans);
    CveFiguraTrans = elegido(u->cbxFiguraTrans, cbxCveFiguraTrans);
    if (IDCatFiguraTrans <= 0) falla(" No está seleccionada el identificador de la figura transporte. ");
    if (CveFiguraTrans.isEmpty()) falla(" No está seleccionada la clave de la figura transporte. ");
    if (IDFiguraTransporte <= 0) falla(" No está seleccionado el operador del autrotransporte. ");
    if (Operador.rfc.trimmed().isEmpty()) falla(" No está seleccionado el rfc operador del autrotransporte. ");
    if (u->edtNumLicenciaOp->text().trimmed().isEmpty())
        falla(" No está capturado el número de licencia del operador del autrotransporte. ");
    return ok;
}

// Takes the location being captured into the sender or the recipient and tests it there. The party
// is overwritten before the tests, so a false result still leaves the typed values in it.
bool TfrmAltaFacElecV33::ValidarUbicacion() {
    auto *u = ui.get();
    bool ok = true;
    // Takes a QString, unlike its namesakes in the other checks, because several sentences are put
    // together with the party's name.
    const auto falla = [&](const QString &texto) {
        MensajeValidacion += texto;
        ok = false;
    };
    TipoUbicacion = u->cbxTipoUbicacion->currentIndex() >= 0 ? u->cbxTipoUbicacion->currentText() : QString();
    const QString tipo = TipoUbicacion.trimmed().toUpper();
    if (tipo != QLatin1String("ORIGEN") && tipo != QLatin1String("DESTINO"))
        falla(QStringLiteral(" Debe seleccionar correctamente el tipo de ubicación de Origen o Destino. "));

    QString hora = u->edtHoraSalLlega->text();
    // A time left blank, including the bare separators of an unfilled box, becomes midday:
    // 05/03/2024 without a time is stored as 05/03/2024 12:00:00. A time that was typed but is
    // impossible, such as 25:00:00, is not replaced and fails below.
    if (hora.trimmed().isEmpty() || hora == QLatin1String("  :  :  ") || hora == QLatin1String("::"))
        hora = QStringLiteral("12:00:00");
    const QDate dia = QDate::fromString(u->edtFechaSalLlega->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QTime tiempo = QTime::fromString(hora.trimmed(), QStringLiteral("hh:mm:ss"));
    // Both parts must be valid; otherwise the field is set to an invalid value, so no date from an
    // earlier capture stays in it.
    FechaHoraSalidaLlegada = dia.isValid() && tiempo.isValid() ? QDateTime(dia, tiempo) : QDateTime();
    const bool fechaBien = FechaHoraSalidaLlegada.isValid() && FechaHoraSalidaLlegada > Vacia;

    // What the user typed over the party the dialogs handed back.
    const bool origen = tipo == QLatin1String("ORIGEN");
    // A reference, so the assignments below change the window's own party. Any type other than
    // ORIGEN, even a blank one, writes into Destinatario. The country id is not among the fields
    // assigned and keeps the value it already had.
    PersonaUbicacionCP &p = origen ? Remitente : Destinatario;
    p.rfc = u->edtRFCRemDest->text().trimmed();
    p.nombre = u->edtNomRemDest->text().trimmed();
    p.numRegIdTrib = u->edtRegIDRemDest->text().trimmed();
    p.calle = u->edtCalleUbi->text().trimmed();
    p.numExterior = u->edtNumExtUbi->text().trimmed();
    p.numInterior = u->edtNumIntUbi->text().trimmed();
    p.colonia = u->edtColoniaUbi->text().trimmed();
    p.localidad = u->edtLocalidadUbi->text().trimmed();
    p.referencia = u->edtReferenciaUbi->text().trimmed();
    p.municipio = u->edtMunicipioUbi->text().trimmed();
    p.estado = u->edtEstadoUbi->text().trimmed();
    p.pais = u->edtPaisUbi->text().trimmed();
    p.codigoPostal = u->edtCPUbi->text().trimmed();

    const QString quien = origen ? QStringLiteral("remitente") : QStringLiteral("destinatario");
    if (p.rfc.isEmpty())
        falla(QStringLiteral(" Debe seleccionar correctamente el rfc del ") + quien + QStringLiteral(". "));
    // Only the length is looked at: 12 characters for a company's RFC, 13 for a person's. An empty
    // one fails here too and so yields two sentences.
    if (p.rfc.size() != 12 && p.rfc.size() != 13)
        falla(QStringLiteral(" El rfc del ") + quien +
              QStringLiteral(" debe tener la longitud de 12 o 13 caracteres. "));
    if (p.nombre.isEmpty())
        falla(origen ? QStringLiteral(" Debe seleccionar correctamente el nombre del remitente. ")
                     : QStringLiteral(" Debe seleccionar correctamente el nombre del destintario. "));
    if (!fechaBien)
        falla(origen ? QStringLiteral(" Debe capturar correctamente la fecha y hora de salida de la mercancía. ")
                     : QStringLiteral(
                           " Debe capturar correctamente la fecha y hora de llegada aproximada de la mercancía. "));
    if (p.estado.isEmpty())
        falla(QStringLiteral(" Debe seleccionar correctamente el estado del ") + quien + QStringLiteral(". "));
    if (p.pais.isEmpty())
        falla(QStringLiteral(" Debe seleccionar correctamente el país del ") + quien + QStringLiteral(". "));
    // This id does not come from the screen, so typing a country name over the box does not
    // satisfy the test; the id must have been set in the party beforehand.
    if (p.idCatPais < 1)
        falla(QStringLiteral(" Debe seleccionar correctamente el identificador del país del ") + quien +
              QStringLiteral(". "));
    if (p.codigoPostal.isEmpty())
        falla(QStringLiteral(" Debe seleccionar correctamente el código postal del ") + quien + QStringLiteral(". "));
    return ok;
}

// Fills the window fields and a MercanciaCP from the same controls, then leaves the tests to
// validaMercancia. The chained assignments keep both copies equal; a new value to be tested must
// be put in m as well as in the window.
bool TfrmAltaFacElecV33::ValidarMercancia() {
    auto *u = ui.get();
    qv::sales::MercanciaCP m;
    m.IDCatBienesTransp = IDBienesTransp = idElegido(u->cbxBienesTransp, cbxIDBienesTransp);
    m.CveBienesTransp = CveBienesTransp = elegido(u->cbxBienesTransp, cbxCveBienesTransp);
    m.NomBienesTransp = NomBienesTransp = elegido(u->cbxBienesTransp, cbxNomBienesTransp);
    m.EsMatPeligStr = EsMatPeligBienes = elegido(u->cbxBienesTransp, cbxEsMatPelig);
    m.CantidadMerc = CantidadMerc = cuatro(u->edtCantidadMerc->text());
    m.IDUnidadMerc = IDUnidadMerc = idElegido(u->cbxUnidadMerc, cbxIDUnidadMerc);
    m.CveUnidadMerc = CveUnidadMerc = elegido(u->cbxUnidadMerc, cbxCveUnidadMerc);
    m.NomUnidadMerc = NomUnidadMerc = elegido(u->cbxUnidadMerc, cbxNomUnidadMerc);
    // The value and its currency go only into window fields. They are not part of m, so they have
    // no influence on the result.
    ValorMerc = importeDe(u->edtValorMerc->text());
    CveMonedaCP = elegido(u->cbxMonedaCP, cbxCveMonedaCP);
    IDMonedaCP = idElegido(u->cbxMonedaCP, cbxIDMoneda);

    // Keeps the caption of the chosen button as text, or a null string when neither is checked.
    // The yes or no used for the tests is worked out separately just below.
    EsMaterialPeligroso = u->rbMatPeligSi->isChecked()   ? u->rbMatPeligSi->text().trimmed()
                          : u->rbMatPeligNo->isChecked() ? u->rbMatPeligNo->text().trimmed()
                                                         : QString();
    m.EsMatPeligroso = esSiCartaPorteValidacion(u->rbMatPeligSi);
    if (m.EsMatPeligroso) {
        IDMatPeligroso = idElegido(u->cbxMatPeligroso, cbxIDMatPel);
        CveMatPeligroso = elegido(u->cbxMatPeligroso, cbxCveMatPel);
        IDTipoEmbalaje = idElegido(u->cbxTipoEmbalaje, cbxIDTipoEmb);
        CveTipoEmbalaje = elegido(u->cbxTipoEmbalaje, cbxCveTipoEmb);
    } else {
        // The hidden combos may still hold a choice from earlier, so a line that is not hazardous
        // clears the ids and keys here instead of carrying over those of a previous line.
        IDMatPeligroso = IDTipoEmbalaje = 0;
        CveMatPeligroso.clear();
        CveTipoEmbalaje.clear();
    }
    // Copied after the branch so that m receives the cleared values as well.
    m.IDCveMatPelig = IDMatPeligroso, m.CveMatPelig = CveMatPeligroso;
    m.IDTipoEmbalaje = IDTipoEmbalaje, m.CveTipoEmbalaje = CveTipoEmbalaje;
    m.PesoKgMerc = PesoKgMerc = cuatro(u->edtPesoKgMerc->text());
    m.IDUnidadPeso = IDUnidadPeso = idElegido(u->cbxUnidadPeso, cbxIDUnidadPeso);
    m.CveUnidadPeso = CveUnidadPeso = elegido(u->cbxUnidadPeso, cbxCveUnidadPeso);
    const QString mensajes = qv::sales::validaMercancia(m, qv::sales::TextosMercancia::Factura);
    MensajeValidacion += mensajes;
    // The result is settled here: an empty text means the line passed. What follows is read on
    // success and failure alike and cannot alter it.
    const bool ok = mensajes.isEmpty();

    PesoNeto = importeDe(u->edtPesoNeto->text());
    PesoBruto = importeDe(u->edtPesoBruto->text());
    // The tare is always worked out and written back over its box, whatever the box held: gross
    // 1250.5 less net 1000 gives 250.5. Both weights have to be read first.
    PesoTara = PesoBruto - PesoNeto;
    u->edtPesoTara->setText(conMascara(PesoTara, 3));
    NumPiezas = enteroCartaPorteValidacion(u->edtNumPiezas->text());
    Dimensiones = u->edtDimensiones->text().trimmed();
    // Zero stands unless the combo is in use. isVisibleTo asks whether it would show within this
    // window, so a choice left in a hidden or disabled combo is ignored.
    IDFracArancelCP = 0;
    if (u->cbxFracArancelCP->isVisibleTo(this) && u->cbxFracArancelCP->isEnabled())
        IDFracArancelCP = idElegido(u->cbxFracArancelCP, cbxIDCatFracAran);
    return ok;
}

// Runs the six checks in order and goes on after a failure, so the messages of all of them are
// gathered and the fields they fill are all loaded. MensajeValidacion and HuboError are not reset
// here: text left from before stays in front of the new one.
bool TfrmAltaFacElecV33::ValidarCartaPorteAlGuardar() {
    // A check, as a pointer to a member function, with the sentence to use if it fails without
    // explaining itself.
    struct Paso {
        bool (TfrmAltaFacElecV33::*valida)();
        const char *respaldo;
    };
    // The order of this table is the order in which the sentences reach the user. A new check
    // needs only a row here, provided it takes no arguments and returns bool.
    const Paso pasos[] = {
        {&TfrmAltaFacElecV33::ValidarCartaPorte, "Hay errores en los datos para la Carta Porte. "},
        {&TfrmAltaFacElecV33::ValidarUbicaciones, "Hay errores en los datos para las Ubicaciones de la Carta Porte. "},
        {&TfrmAltaFacElecV33::ValidarTotalesMercancias,
         "Hay errores en los datos para las Mercancías de la Carta Porte. "},
        {&TfrmAltaFacElecV33::ValidarMercancias, "Hay errores en los datos para las Mercancías de la Carta Porte. "},
        {&TfrmAltaFacElecV33::ValidarAutotransporte,
         "Hay errores en los datos para los Permisos y Licencias en la Carta Porte. "},
        {&TfrmAltaFacElecV33::ValidarOperador, "Hay errores en los datos para el Operador en la Carta Porte. "},
    };
    bool ok = true;
    for (const Paso &p : pasos) {
        if ((this->*p.valida)()) continue;
        ok = false;
        HuboError = true;
        // The fallback is added only while the whole message is still blank, not when this one
        // step was silent: after an earlier check has written something, a later silent failure
        // adds no sentence but still makes the result false.
        if (MensajeValidacion.trimmed().isEmpty()) MensajeValidacion += QString::fromUtf8(p.respaldo);
    }
    if (!ok && MensajeValidacion.trimmed().isEmpty())
        MensajeValidacion = QStringLiteral("Hay errores en los datos de la Carta Porte");
    return ok;
}

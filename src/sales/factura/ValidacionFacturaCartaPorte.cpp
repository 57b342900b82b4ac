// The carta porte checks of the invoice window: the six the save command runs
// and the two of the capture (one location, one goods line).  They read the
// captured controls into the window fields the complement's builder and
// stores use, and gather whole sentences in MensajeValidacion; an unreadable
// number counts as 0 and fails its own test, never the check itself.
#include "data/Tfunc.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/FormatosFactura.h"
#include "documents/MercanciaCartaPorte.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QRadioButton>

using qv::Currency;
using namespace qv::documents;

namespace {
// The entry of a hidden list at the combo's chosen index ("" with none).
QString elegido(QComboBox *combo, const qv::ui::Lista &lista) {
    // The hidden list must run parallel to the combo, entry for entry: the index chosen on screen
    // is the one looked up in the list. A combo with nothing chosen reports -1, which is caught
    // here before the list is asked.
    const int i = combo->currentIndex();
    return i >= 0 ? lista.item(i).trimmed() : QString();
}
// The id of a hidden id list at the combo's chosen index (0 with none or
// when it is not a whole number).
int idElegido(QComboBox *combo, const qv::ui::Lista &ids) {
    // The whole trimmed entry must be an integer: "12" gives 12, while "", "12.5" and "A1" give 0.
    // Callers refuse ids of 0 or less, so an unreadable id is handled like no choice at all.
    bool ok = false;
    const int id = elegido(combo, ids).toInt(&ok);
    return ok ? id : 0;
}
// A screen amount to four decimals (0 when blank or unreadable).
Currency cuatro(const QString &texto) {
    return importeDe(texto);
}
// Reads a count through the amount parser and drops the decimals by integer division of the scaled
// value: "12.7" gives 12 and "0.9" gives 0. A fraction below one therefore fails the tests that
// want at least 1.
int enteroCartaPorteValidacion(const QString &texto) {
    const Currency v = importeDe(texto);
    return int(v.raw() / Currency::Scale);
}
// Closes a message with its grid row, as in ", Fila 3 ". The trailing space keeps the next
// sentence apart, since the messages are joined end to end.
QString filaCartaPorteValidacion(int r) {
    return QStringLiteral(", Fila ") + QString::number(r) + QLatin1Char(' ');
}
// Lower bound for captured dates. The tests use a strict "greater than", so midnight of 1 January
// 1900 itself still counts as no date.
const QDateTime Vacia(QDate(1900, 1, 1), QTime(0, 0));

// Being checked is not enough: the button's caption must also read as a yes. The caption is
// compared in capitals, with or without the accent, so "Sí" and "si" both pass.
bool esSiCartaPorteValidacion(QRadioButton *si) {
    if (!si->isChecked()) return false;
    const QString t = si->text().trimmed().toUpper();
    return t == QStringLiteral("SÍ") || t == QStringLiteral("SI");
}
}  // namespace

// Checks the general data: transport, distance, number of goods and gross weight. It doesn't stop
// at the first failure, so the user gets the reasons together, and the window fields are
// overwritten even when the check refuses. MensajeValidacion is appended to and not cleared here,
// so whoever starts a validation decides what it holds beforehand.
bool ValidacionFactura::ValidarCartaPorte() {
    auto *u = w.ui.get();
    bool ok = true;
    // Marks the check as failed and adds its reason in one step, so the result can't be false
    // without a message. The literals carry accents and are converted from UTF-8; their leading
    // and trailing spaces separate the joined sentences.
    const auto falla = [&](const char *texto) {
        w.MensajeValidacion += QString::fromUtf8(texto);
        ok = false;
    };
    // The id and the key come from two separate hidden lists read at the same index, which is why
    // each has its own test. With nothing chosen in the combo, both messages appear.
    w.IDCveTransporte = idElegido(u->cbxViaEntSal, w.cbxIDCveTrans);
    w.CveTransporte = elegido(u->cbxViaEntSal, w.cbxCveTrans);
    if (w.IDCveTransporte <= 0) falla(" No está selecciondo el identificador de la clave de transporte. ");
    if (w.CveTransporte.isEmpty()) falla(" No está seleccionda la clave de transporte. ");
    w.TotalDistRec = cuatro(u->edtTotalDistRec->text());
    if (w.TotalDistRec <= Currency()) falla(" Debe capturar el total de la distanci recorrida (en km). ");
    // Only whole units count here: "3.9" is kept as 3, and "0.5" becomes 0 and is refused.
    w.NumTotalMerc = enteroCartaPorteValidacion(u->edtNumTotalMerc->text());
    if (w.NumTotalMerc <= 0) falla(" Debe capturar el número total de las mercancías transportadas. ");
    w.PesoBrutoTotal = cuatro(u->edtPesoBrutoTotal->text());
    if (w.PesoBrutoTotal <= Currency()) falla(" Debe capturar el total del peso bruto de la mercncía. ");
    w.IDUnidadPeso = idElegido(u->cbxUnidadPeso, w.cbxIDUnidadPeso);
    w.CveUnidadPeso = elegido(u->cbxUnidadPeso, w.cbxCveUnidadPeso);
    w.NomUnidadPeso = elegido(u->cbxUnidadPeso, w.cbxNomUnidadPeso);
    if (w.IDUnidadPeso <= 0) falla(" No está selecciondo el identificador de la unidad peso de la mercancía. ");
    if (w.CveUnidadPeso.isEmpty()) falla(" No está seleccionda la clave de la unidad peso de la mercancía. ");
    if (w.NomUnidadMerc.trimmed().isEmpty()) falla(" No está selecciondo el nombre de la unidad de la mercancía. ");
    return ok;
}

// Checks the locations already listed in the grid, from row 1 because row 0 holds the headings. A
// grid with headings alone passes, as there is no row to refuse. Under CFDI 4.0 a row with a state
// also has its address looked up through the database connection, so this check is more than a
// test of the captured text.
bool ValidacionFactura::ValidarUbicaciones() {
    qv::ui::Grid *g = w.ui->grdUbicacionesCP;
    const bool v40 = w.VersionCFDI.trimmed() == QLatin1String("4.0");
    bool ok = true;
    for (int r = 1; r < g->rowCount(); ++r) {
        // Defined inside the loop so that it captures the current row, whose number ends each
        // message.
        const auto falla = [&](const char *texto) {
            w.MensajeValidacion += QString::fromUtf8(texto) + filaCartaPorteValidacion(r);
            ok = false;
        };
        const QString tipo = g->cell(UbiTipo, r).trimmed().toUpper();
        const QString rfc = g->cell(UbiRFC, r).trimmed();
        // The text must match the pattern in full: "05/03/2024 14:30:00" is read, while
        // "05/03/2024 14:30" gives an invalid date and is refused below. The cell must therefore
        // be written in this same format.
        const QDateTime fecha = QDateTime::fromString(g->cell(UbiFechaHora, r).trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        const bool fechaBien = fecha.isValid() && fecha > Vacia;
        const QString estado = g->cell(UbiEstado, r).trimmed(), pais = g->cell(UbiPais, r).trimmed(), cp = g->cell(UbiCodigoPostal, r).trimmed();
        const int idPersona = enteroCartaPorteValidacion(g->cell(UbiIDCliente, r)),
                  idPais = enteroCartaPorteValidacion(g->cell(UbiIDCatPais, r));
        if (tipo != QLatin1String("ORIGEN") && tipo != QLatin1String("DESTINO"))
            falla(" Debe estar indicado el tipo de ubicación (Origen, Destino)");
        // Only the origin has its own branch. A row whose type is neither of the two falls into
        // the other one, so it gets the message about the type and is then tested with the
        // recipient's wording.
        if (tipo == QLatin1String("ORIGEN")) {
            if (idPersona < 1) falla(" Debe estar seleccionado correctamente el Remitente");
            if (rfc.isEmpty()) falla(" Debe estar indicado el RFC del Remitente");
            if (!fechaBien) falla(" Debe estar indicada correctamente la fecha y hora de salida de la mercancía");
            if (estado.isEmpty()) falla(" Debe estar indicado el Estado del Remitente");
            if (pais.isEmpty()) falla(" Debe estar indicado el País del Remitente");
            if (idPais < 1) falla(" Debe estar indicado correctamente la clave de país del Remitente");
            if (cp.isEmpty()) falla(" Debe estar indicado el Código Postal del Remitente");
        } else {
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
            // Builds the address to be looked up. It is reached only with a state present, since a
            // missing one was already refused above. The country is taken from the
            // UbiResidenciaFiscal column, whereas the test for a missing country reads UbiPais.
            qv::documents::DomicilioCP d;
            const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
            d.pais = c(UbiResidenciaFiscal);
            // A stored key wins over the descriptive text, and the text is the fallback: with key
            // "JAL" and state "Jalisco" the lookup gets "JAL", and with a blank key it gets
            // "Jalisco". Municipality, locality and neighbourhood follow the same rule.
            d.estado = c(UbiCveEstado).isEmpty() ? estado : c(UbiCveEstado);
            d.municipio = c(UbiCveMunicipio).isEmpty() ? c(UbiMunicipio) : c(UbiCveMunicipio);
            d.localidad = c(UbiCveLocalidad).isEmpty() ? c(UbiLocalidad) : c(UbiCveLocalidad);
            d.colonia = c(UbiCveColonia).isEmpty() ? c(UbiColonia) : c(UbiCveColonia);
            d.codigoPostal = cp;
            // An empty answer means the address was accepted; otherwise the answer is the reason
            // itself. It is added directly and not through falla, which takes only literals, so
            // the space and the row number are supplied here.
            const QString rechazo = qv::documents::clavesDomicilioCP(func->Conexion(), d);
            if (!rechazo.isEmpty()) {
                w.MensajeValidacion += QLatin1Char(' ') + rechazo + filaCartaPorteValidacion(r);
                ok = false;
            }
        }
    }
    return ok;
}

// Compares the captured totals with the goods listed. An empty list with blank totals passes,
// because 0 equals 0 in both tests; it is ValidarCartaPorte that refuses zero totals. Together the
// two checks require at least one goods line.
bool ValidacionFactura::ValidarTotalesMercancias() {
    auto *u = w.ui.get();
    qv::ui::Grid *g = u->grdMercancias;
    bool ok = true;
    // The heading row is not a goods line, so a grid of 4 rows must match a captured total of 3.
    if (enteroCartaPorteValidacion(u->edtNumTotalMerc->text()) != g->rowCount() - 1) {
        w.MensajeValidacion +=
            QStringLiteral(" El número total de mercancías debe coincidir con la lista de las mercancías. ");
        ok = false;
    }
    // The sum is exact because Currency keeps scaled whole numbers: 0.1 + 0.2 equals 0.3 here,
    // which binary floating point would not guarantee. There is no tolerance, and a row with an
    // unreadable weight adds 0, so it normally shows up as a mismatch too.
    Currency suma;
    for (int r = 1; r < g->rowCount(); ++r) suma += cuatro(g->cell(MerPesoKg, r));
    if (cuatro(u->edtPesoBrutoTotal->text()) != suma) {
        w.MensajeValidacion +=
            QStringLiteral(" Debe corresponder la suma del Peso en Kg con el Peso Bruto Total de las mercancías. ");
        ok = false;
    }
    return ok;
}

// Checks the goods lines already in the grid, row by row from 1. It says nothing about an empty
// grid, which it lets pass.
bool ValidacionFactura::ValidarMercancias() {
    qv::ui::Grid *g = w.ui->grdMercancias;
    bool ok = true;
    for (int r = 1; r < g->rowCount(); ++r) {
        const auto falla = [&](const char *texto) {
            w.MensajeValidacion += QString::fromUtf8(texto) + filaCartaPorteValidacion(r);
            ok = false;
        };
        // Shared by the key and its id, which are stored in separate columns. A row lacking both
        // shows the sentence twice; a row with a key but no valid id shows it once.
        const char *clave = " Debe estar indicada la clave de los Bienes Transportados";
        if (g->cell(MerBienesTransp, r).trimmed().isEmpty()) falla(clave);
        if (enteroCartaPorteValidacion(g->cell(MerIDCatBienesTransp, r)) <= 0) falla(clave);
        if (g->cell(MerNomBienesTransp, r).trimmed().isEmpty()) falla(" Debe estar indicada la descrpción de los Bienes Transportados");
        if (importeDe(g->cell(MerCantidad, r)) <= Currency())
            falla(" Debe estar indicada la cantidad de la mercancía de los Bienes Transportados");
        const char *unidad = " Debe estar indicada la clave de la unidad de la mercancía";
        if (g->cell(MerUnidad, r).trimmed().isEmpty()) falla(unidad);
        if (enteroCartaPorteValidacion(g->cell(MerIDCatUnidad, r)) <= 0) falla(unidad);
        if (importeDe(g->cell(MerPesoKg, r)) <= Currency()) falla(" Debe estar indicado el peso en kg de las mercancías");
    }
    return ok;
}

// Reads the permit, vehicle, insurance and trailer data into the window and tests them as it goes.
// Each combo feeds three fields (id, key and name) from parallel hidden lists, so one missing
// choice yields three messages. The fields are replaced even when the check fails.
bool ValidacionFactura::ValidarAutotransporte() {
    auto *u = w.ui.get();
    bool ok = true;
    const auto falla = [&](const char *texto) {
        w.MensajeValidacion += QString::fromUtf8(texto);
        ok = false;
    };
    w.NumPermisoSCT = u->edtNumPermSCTAuto->text().trimmed();
    if (w.NumPermisoSCT.isEmpty()) falla(" No está capturado el número de permiso de la SCT. ");
    w.IDTipoPermiso = idElegido(u->cbxTipoPermSCTAuto, w.cbxIDPermiso);
    w.CveTipoPermiso = elegido(u->cbxTipoPermSCTAuto, w.cbxCvePermiso);
    w.NomTipoPermiso = elegido(u->cbxTipoPermSCTAuto, w.cbxNomPermiso);
    if (w.IDTipoPermiso <= 0) falla(" No está selecciondo el identificador del tipo de permiso por la SCT. ");
    if (w.CveTipoPermiso.isEmpty()) falla(" No está seleccionda la clave del tipo de permiso por la SCT. ");
    if (w.NomTipoPermiso.isEmpty()) falla(" No está selecciondo el nombre del tipo de permiso por la SCT. ");
    w.IDConfigAuto = idElegido(u->cbxConfigAuto, w.cbxIDConfigAuto);
    w.CveConfigAuto = elegido(u->cbxConfigAuto, w.cbxCveConfigAuto);
    w.NomConfigAuto = elegido(u->cbxConfigAuto, w.cbxNomConfigAuto);
    if (w.IDConfigAuto <= 0) falla(" No está selecciondo el identificador de la configuración vehicular. ");
    if (w.CveConfigAuto.isEmpty()) falla(" No está seleccionda la clave de la configuración vehicular. ");
    if (w.NomConfigAuto.isEmpty()) falla(" No está selecciondo el nombre de la configuración vehicular. ");
    w.PlacaVM = u->edtPlacaVM->text().trimmed();
    if (w.PlacaVM.isEmpty()) falla(" No está capturado el número de placa del vehículo motor. ");
    // The text is kept beside the number to tell a blank year from a wrong one. A blank box gives
    // both messages, "20x5" becomes 0 and gives only the second, and 1901 is the lowest year
    // accepted.
    const QString anio = u->edtAnioVM->text().trimmed();
    bool esEntero = false;
    w.AnioModeloVM = anio.toInt(&esEntero);
    if (!esEntero) w.AnioModeloVM = 0;
    if (anio.isEmpty()) falla(" No está capturado el año modelo del vehículo motor. ");
    if (w.AnioModeloVM <= 1900) falla(" No está capturado correctamente el año modelo del vehículo motor. ");
    // Carta porte 3.1, the one of CFDI 4.0, wants the vehicle's gross weight.
    if (w.VersionCFDI.trimmed() == QLatin1String("4.0") &&
        qv::documents::importeDe(u->edtPesoBrutoVe->text()) <= Currency())
        falla(" No está capturado el peso bruto del vehículo motor. ");
    w.NomAsegRespCiv = u->edtNomAsegRespCiv->text().trimmed();
    w.NumPolizaRespCiv = u->edtNumPolizaRespCiv->text().trimmed();
    if (w.NomAsegRespCiv.isEmpty()) falla(" Debe indicar el nombre de la Aseguradora de Responsabilidad Civil. ");
    if (w.NumPolizaRespCiv.isEmpty()) falla(" Debe indicar el número de póliza del Seguro de Responsabilidad Civil. ");
    // The trailer's type and plate are required whatever the vehicle configuration is; leaving
    // them out refuses the check.
    w.IDRemolque = idElegido(u->cbxRemolque, w.cbxIDRemolque);
    w.CveRemolque = elegido(u->cbxRemolque, w.cbxCveRemolque);
    w.NomRemolque = elegido(u->cbxRemolque, w.cbxNomRemolque);
    if (w.IDRemolque <= 0) falla(" No está selecciondo el identificador del tipo de remolque. ");
    if (w.CveRemolque.isEmpty()) falla(" No está seleccionda la clave del tipo de remolque. ");
    if (w.NomRemolque.isEmpty()) falla(" No está selecciondo el nombre del tipo de remolque. ");
    w.PlacaRemolque = u->edtPlacaRemolque->text().trimmed();
    if (w.PlacaRemolque.isEmpty()) falla(" No está capturado el número de placa del remolque. ");
    return ok;
}

// Mixes fresh and earlier data. The figure's id and key are read from the combo now, but
// IDFiguraTransporte and the operator's RFC are tested as they stand in the window, so an operator
// must have been chosen before this runs. The licence number is only tested in its box, not
// stored.
bool ValidacionFactura::ValidarOperador() {
    auto *u = w.ui.get();
    bool ok = true;
    const auto falla = [&](const char *texto) {
        w.MensajeValidacion += QString::fromUtf8(texto);
        ok = false;
    };
    w.IDCatFiguraTrans = idElegido(u->cbxFiguraTrans, w.cbxIDFiguraTrans);
    w.CveFiguraTrans = elegido(u->cbxFiguraTrans, w.cbxCveFiguraTrans);
    if (w.IDCatFiguraTrans <= 0) falla(" No está seleccionada el identificador de la figura transporte. ");
    if (w.CveFiguraTrans.isEmpty()) falla(" No está seleccionada la clave de la figura transporte. ");
    if (w.IDFiguraTransporte <= 0) falla(" No está seleccionado el operador del autrotransporte. ");
    if (w.Operador.rfc.trimmed().isEmpty()) falla(" No está seleccionado el rfc operador del autrotransporte. ");
    if (u->edtNumLicenciaOp->text().trimmed().isEmpty())
        falla(" No está capturado el número de licencia del operador del autrotransporte. ");
    return ok;
}

// Checks the single location being captured, before it has a grid row, so its messages carry no
// row number. It also moves the typed address into the window's sender or recipient, and those
// values stay there even when the check refuses.
bool ValidacionFactura::ValidarUbicacion() {
    auto *u = w.ui.get();
    bool ok = true;
    const auto falla = [&](const QString &texto) {
        w.MensajeValidacion += texto;
        ok = false;
    };
    w.TipoUbicacion = u->cbxTipoUbicacion->currentIndex() >= 0 ? u->cbxTipoUbicacion->currentText() : QString();
    const QString tipo = w.TipoUbicacion.trimmed().toUpper();
    if (tipo != QLatin1String("ORIGEN") && tipo != QLatin1String("DESTINO"))
        falla(QStringLiteral(" Debe seleccionar correctamente el tipo de ubicación de Origen o Destino. "));

    // An hour left blank, or holding only the separators of its mask, means noon: 05/03/2024 with
    // no hour becomes 05/03/2024 12:00:00. A half-typed hour is not replaced; it fails to parse
    // and the date is refused.
    QString hora = u->edtHoraSalLlega->text();
    if (hora.trimmed().isEmpty() || hora == QLatin1String("  :  :  ") || hora == QLatin1String("::"))
        hora = QStringLiteral("12:00:00");
    const QDate dia = QDate::fromString(u->edtFechaSalLlega->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QTime tiempo = QTime::fromString(hora.trimmed(), QStringLiteral("hh:mm:ss"));
    // Both halves must be valid. Otherwise the field is set to an invalid date, so a value from an
    // earlier location can't survive in it.
    w.FechaHoraSalidaLlegada = dia.isValid() && tiempo.isValid() ? QDateTime(dia, tiempo) : QDateTime();
    const bool fechaBien = w.FechaHoraSalidaLlegada.isValid() && w.FechaHoraSalidaLlegada > Vacia;

    // What the user typed over the party the dialogs handed back.
    const bool origen = tipo == QLatin1String("ORIGEN");
    // A reference, so the assignments below change the window's own party and not a copy. A type
    // other than ORIGEN selects the recipient, even when that type was just refused.
    TfrmAltaFacElecV33::PersonaUbicacionCP &p = origen ? w.Remitente : w.Destinatario;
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
    // An RFC has 12 characters for a company and 13 for a person. Only the length is tested, and a
    // blank one gets this message besides the previous one.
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
    // This id is not read from any box here: it keeps what the party had before. Typing a
    // country's name alone is therefore not enough to pass.
    if (p.idCatPais < 1)
        falla(QStringLiteral(" Debe seleccionar correctamente el identificador del país del ") + quien +
              QStringLiteral(". "));
    if (p.codigoPostal.isEmpty())
        falla(QStringLiteral(" Debe seleccionar correctamente el código postal del ") + quien + QStringLiteral(". "));
    return ok;
}

// Reads one goods line into two places at once: the window fields and a local MercanciaCP that
// validaMercancia judges. A value added to the check must reach both, or the window and the
// verdict will disagree.
bool ValidacionFactura::ValidarMercancia() {
    auto *u = w.ui.get();
    qv::documents::MercanciaCP m;
    m.IDCatBienesTransp = w.IDBienesTransp = idElegido(u->cbxBienesTransp, w.cbxIDBienesTransp);
    m.CveBienesTransp = w.CveBienesTransp = elegido(u->cbxBienesTransp, w.cbxCveBienesTransp);
    m.NomBienesTransp = w.NomBienesTransp = elegido(u->cbxBienesTransp, w.cbxNomBienesTransp);
    m.EsMatPeligStr = w.EsMatPeligBienes = elegido(u->cbxBienesTransp, w.cbxEsMatPelig);
    m.CantidadMerc = w.CantidadMerc = cuatro(u->edtCantidadMerc->text());
    m.IDUnidadMerc = w.IDUnidadMerc = idElegido(u->cbxUnidadMerc, w.cbxIDUnidadMerc);
    m.CveUnidadMerc = w.CveUnidadMerc = elegido(u->cbxUnidadMerc, w.cbxCveUnidadMerc);
    m.NomUnidadMerc = w.NomUnidadMerc = elegido(u->cbxUnidadMerc, w.cbxNomUnidadMerc);
    w.ValorMerc = importeDe(u->edtValorMerc->text());
    w.CveMonedaCP = elegido(u->cbxMonedaCP, w.cbxCveMonedaCP);
    w.IDMonedaCP = idElegido(u->cbxMonedaCP, w.cbxIDMoneda);

    // The window keeps the caption of the chosen button, or an empty text when neither is checked,
    // while the checked record gets a plain true or false.
    w.EsMaterialPeligroso = u->rbMatPeligSi->isChecked()   ? u->rbMatPeligSi->text().trimmed()
                            : u->rbMatPeligNo->isChecked() ? u->rbMatPeligNo->text().trimmed()
                                                           : QString();
    m.EsMatPeligroso = esSiCartaPorteValidacion(u->rbMatPeligSi);
    if (m.EsMatPeligroso) {
        w.IDMatPeligroso = idElegido(u->cbxMatPeligroso, w.cbxIDMatPel);
        w.CveMatPeligroso = elegido(u->cbxMatPeligroso, w.cbxCveMatPel);
        w.IDTipoEmbalaje = idElegido(u->cbxTipoEmbalaje, w.cbxIDTipoEmb);
        w.CveTipoEmbalaje = elegido(u->cbxTipoEmbalaje, w.cbxCveTipoEmb);
    } else {
        // The window fields outlive each capture, so the hazard and packaging data must be emptied
        // here. Without this, an ordinary product captured after a hazardous one would carry over
        // its keys.
        w.IDMatPeligroso = w.IDTipoEmbalaje = 0;
        w.CveMatPeligroso.clear();
        w.CveTipoEmbalaje.clear();
    }
    // Copied only after the branch above has settled the fields, so the record gets either the
    // chosen keys or the cleared ones.
    m.IDCveMatPelig = w.IDMatPeligroso, m.CveMatPelig = w.CveMatPeligroso;
    m.IDTipoEmbalaje = w.IDTipoEmbalaje, m.CveTipoEmbalaje = w.CveTipoEmbalaje;
    m.PesoKgMerc = w.PesoKgMerc = cuatro(u->edtPesoKgMerc->text());
    m.IDUnidadPeso = w.IDUnidadPeso = idElegido(u->cbxUnidadPeso, w.cbxIDUnidadPeso);
    m.CveUnidadPeso = w.CveUnidadPeso = elegido(u->cbxUnidadPeso, w.cbxCveUnidadPeso);
    // The rules for a goods line live in validaMercancia, and its text is the verdict: an empty
    // one means accepted.
    const QString mensajes = qv::documents::validaMercancia(m, qv::documents::TextosMercancia::Factura);
    w.MensajeValidacion += mensajes;
    const bool ok = mensajes.isEmpty();

    // From here on the values are only gathered. The verdict is already fixed, so none of them can
    // refuse the line, and they are read even when it was refused.
    w.PesoNeto = importeDe(u->edtPesoNeto->text());
    w.PesoBruto = importeDe(u->edtPesoBruto->text());
    // The tare is derived and shown back to the user: gross 1500 less net 1200 gives 300. A blank
    // weight enters the subtraction as 0.
    w.PesoTara = w.PesoBruto - w.PesoNeto;
    u->edtPesoTara->setText(conMascara(w.PesoTara, 3));
    w.NumPiezas = enteroCartaPorteValidacion(u->edtNumPiezas->text());
    w.Dimensiones = u->edtDimensiones->text().trimmed();
    // Starts at 0 so that a tariff fraction from an earlier line isn't kept when the combo doesn't
    // apply. isVisibleTo asks about visibility relative to the window, so the answer doesn't
    // depend on the window itself being on screen.
    w.IDFracArancelCP = 0;
    if (u->cbxFracArancelCP->isVisibleTo((&w)) && u->cbxFracArancelCP->isEnabled())
        w.IDFracArancelCP = idElegido(u->cbxFracArancelCP, w.cbxIDCatFracAran);
    return ok;
}

// Runs the steps of the table one after another, going on after a refusal so that the reasons of
// all six are gathered in one message. HuboError is only ever raised here; it is not lowered when
// everything passes.
bool ValidacionFactura::ValidarCartaPorteAlGuardar() {
    struct Paso {
        bool (ValidacionFactura::*valida)();
        const char *respaldo;
    };
    // The order of the rows is the order of the messages. A new check needs a row here, with a
    // member that takes no arguments and returns true when it passes.
    const Paso pasos[] = {
        {&ValidacionFactura::ValidarCartaPorte, "Hay errores en los datos para la Carta Porte. "},
        {&ValidacionFactura::ValidarUbicaciones, "Hay errores en los datos para las Ubicaciones de la Carta Porte. "},
        {&ValidacionFactura::ValidarTotalesMercancias,
         "Hay errores en los datos para las Mercancías de la Carta Porte. "},
        {&ValidacionFactura::ValidarMercancias, "Hay errores en los datos para las Mercancías de la Carta Porte. "},
        {&ValidacionFactura::ValidarAutotransporte,
         "Hay errores en los datos para los Permisos y Licencias en la Carta Porte. "},
        {&ValidacionFactura::ValidarOperador, "Hay errores en los datos para el Operador en la Carta Porte. "},
    };
    bool ok = true;
    for (const Paso &p : pasos) {
        if ((this->*p.valida)()) continue;
        ok = false;
        w.HuboError = true;
        // The fallback is added only while the message is still blank, so it never covers a
        // precise reason, nor is it added after text left by an earlier step.
        if (w.MensajeValidacion.trimmed().isEmpty()) w.MensajeValidacion += QString::fromUtf8(p.respaldo);
    }
    if (!ok && w.MensajeValidacion.trimmed().isEmpty())
        w.MensajeValidacion = QStringLiteral("Hay errores en los datos de la Carta Porte");
    return ok;
}

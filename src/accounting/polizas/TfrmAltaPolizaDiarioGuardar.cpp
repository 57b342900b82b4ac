// Saving the diary entry, removing documents from it and deleting it.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"

#include "accounting/polizas/CamposPoliza.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "platform/ui/TFormaDialogo.h"
#include "platform/ui/WriteGuard.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QDateTime>
#include <set>

using qv::Currency;
using qv::ui::Grid;

using qv::accounting::campos::entero;
namespace {
void muestra(const QString &texto) { qv::ui::message(texto); }
}  // namespace

// The whole save is one unit of work: the header of a new entry, every
// unsaved document with its registers and ledger movements.  A refusal at any
// step rolls everything back, and the grid is put back as it was before the
// save (no row keeps an id that the database no longer holds).  The checks
// run before it opens and its messages show once it has ended: a box shown
// while it is open would hold every other user's save.
void TfrmAltaPolizaDiario::btnGuardarClick() {
    auto *u = ui.get();
    Grid *g = u->grdPolizaDoc;
    qv::db::Connection &cnn = dbmAdministrativo->cnnAdministrativo;
    if (!cnn.connected()) cnn.connect();
    // Both are members and outlive the click; without the reset, the error of a failed save would
    // block or muddle the next one.
    HayError = false;
    TextoError.clear();
    if (!ValidarPoliza()) return;

    const bool recarga = ModoModificar || IDPoliza > 0;
    // @choice a new entry saved again after "Continuar" keeps its header and
    // movement number, as a loaded entry does.
    if (recarga && IDPoliza < 1) {
        // Reached only in modify mode with no entry loaded: outside that mode an id of 0 makes
        // recarga false and the save creates a header.
        muestra(QStringLiteral("No está seleccionada correctamente la póliza"));
        return;
    }
    const auto hubieronErrores = [this] {
        return ModoModificar ? QStringLiteral(" Hubo errores al modificar la póliza. ")
                             : QStringLiteral(" Hubo errores al guardar la póliza. ");
    };
    // The rows this save writes: unsaved, with an amount applied.
    const auto porGuardar = [g](int r) {
        // An empty cdIDPolizaDoc is what marks a row as unsaved. The checks and the writing loop
        // share this test so that they agree on the rows; an unsaved row with 0.00 applied is
        // passed over by both.
        return g->cell(cdIDPolizaDoc, r).trimmed().isEmpty() && !g->cell(cdAplicado, r).trimmed().isEmpty() &&
               Importe(g->cell(cdAplicado, r)) > Currency();
    };
    // The checks of each row about to be written (those of the capture
    // itself ran in ValidarPoliza).
    const auto revisaFila = [this, g](int r) {
        // The conditions form one chain, so a row reports its first problem only, followed by the
        // row number. An account is required in every case; IVA also needs an RFC, and IEPS needs
        // its subaccount.
        const Documento d = LeeDocumento(r);
        QString texto;
        if (g->cell(cdIDCuentaContable, r).trimmed().isEmpty())
            texto = QStringLiteral("Faltan cuenta(s), fila: ");
        else if (d.iva > Currency() && d.idRFC < 1)
            texto = QStringLiteral("Faltan rfc(s), si hay iva debe indicarse el rfc, fila: ");
        // A supplier invoice's IVA was posted by the invoice's own entry: its
        // row carries no IVA account, and its posting here moves only the
        // supplier, fluctuation and advance accounts.
        else if (d.iva > Currency() && d.idCuentaIVA < 1 && d.tipoPol.toUpper() != QLatin1String("ANT"))
            texto = QStringLiteral("Falta seleccionar la cuenta de IVA, fila: ");
        else if (d.ieps > Currency() && IDSubCtaIEPS < 1)
            texto = QStringLiteral("No se encuentra la subcuenta de IEPS, fila: ");
        if (texto.isEmpty()) return true;
        muestra(texto + QString::number(r));
        return false;
    };
    // A new entry with no document to write (none captured, or only lines
    // without an amount) would be a bare header taking the month's number.
    bool hayPorGuardar = false;
    // Row 0 holds the headings, so rows of data start at 1. The loop stops at the first row worth
    // saving.
    for (int r = 1; r < g->rowCount() && !hayPorGuardar; ++r) hayPorGuardar = porGuardar(r);
    // An entry that already has its header may go on with nothing to write; the refusal is for new
    // ones.
    if (!recarga && !hayPorGuardar) {
        muestra(QStringLiteral("No hay documentos con importe para guardar en la póliza"));
        return;
    }
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!porGuardar(r)) continue;
        // The first row that fails ends the save, while nothing has been written yet.
        // ValidarRetenciones has then shown its own messages, and revisaFila is not run for that
        // row.
        if (!ValidarRetenciones(r) || !revisaFila(r)) {
            muestra(QStringLiteral("Error al guardar: ") + hubieronErrores());
            return;
        }
    }

    // Kept for the way back: if the save fails, a new entry returns to the id it had before and a
    // loaded one keeps its own.
    const int idPolizaAntes = IDPoliza;
    // The number on screen is a proposal: a new entry's number is taken
    // inside the unit of work below.
    const int numPropuesto = entero(u->edtNumPoliza->text());
    bool numeroNuevo = false;
    const QDate fecha = u->dtpFecha->date();
    const QDateTime fechaHora(fecha, QTime(0, 0));
    QList<int> guardadas;  // rows written by this save
    bool completo = false;
    // Messages of the writes wait for the unit of work to end.
    qv::ui::DeferredMessages avisos;
    try {
        // Lives only as long as the try block. Any way out without commit(), the early return
        // included, undoes the writes, and this has happened by the time the code after the block
        // runs.
        qv::db::Transaction operacion(cnn);
        if (recarga) {
            // Documents added to an existing entry join the movement number it already has. A
            // result below 1 means there is none to reuse, so the next one is taken.
            NumMovimiento = func->NumMovimientoPoliza(IDPoliza);
            if (NumMovimiento < 1) NumMovimiento = func->SiguienteNumMovimiento();
        } else {
            // The header's amounts: those of the last unsaved row with a total.
            Currency subtotal, iva, total;
            // Later rows overwrite earlier ones: with unsaved totals of 116.00 and 232.00, the
            // header gets 232.00. If no unsaved row has a total, the three amounts stay at 0.
            for (int r = 1; r < g->rowCount(); ++r) {
                if (!g->cell(cdIDPolizaDoc, r).trimmed().isEmpty()) continue;
                if (Importe(g->cell(cdTotal, r)) > Currency()) {
                    subtotal = Importe(g->cell(cdSubtotal, r));
                    iva = Importe(g->cell(cdIVA, r));
                    total = Importe(g->cell(cdTotal, r));
                }
            }
            NumPoliza = func->SiguienteNumPoliza(numPropuesto, fecha.year(), fecha.month(), IDTipoPoliza);
            // Records that NumPoliza has been replaced, so that a failure further down can put the
            // proposed number back.
            numeroNuevo = true;
            const QString descripcion = QStringLiteral("Póliza Diario ") + QString::number(NumPoliza);
            // The conditions are tried in order: without a valid number, or when paso says no,
            // AltaPoliza is not called and the -1 follows the same path as a refused insert.
            const int id = NumPoliza > 0 && paso(QStringLiteral("poliza"))
                               ? func->AltaPoliza(NumPoliza, fecha.year(), fecha.month(), IDTipoPoliza, descripcion,
                                                  subtotal, iva, total, fechaHora, 0, QString())
                               : -1;
            if (id < 1) {
                // Shown once the unit of work has rolled back.
                muestra(func->MensajeError + QStringLiteral(" No se registró correctamente la póliza. "));
                return;
            }
            // Set before the commit because the documents need it as their parent id; the failure
            // branch below undoes it.
            IDPoliza = id;
            NumMovimiento = func->SiguienteNumMovimiento();
        }

        TextoError = QStringLiteral("Error al guardar: ");
        for (int r = 1; r < g->rowCount(); ++r) {
            if (!porGuardar(r)) continue;
            if (HayError) {
                TextoError += QStringLiteral("Fila: ") + QString::number(r);
                break;
            }
            // Doc is a member because GuardarDocumentosPoliza takes no arguments. It has to be
            // loaded for this row, and its two ids filled in below, before that call.
            Doc = LeeDocumento(r);
            Tfunc::PolizaDocumento pd;
            pd.idPoliza = IDPoliza;
            pd.tipoDocumento = Doc.tipoPol;
            pd.referencia = Doc.referencia;
            pd.descripcion = Doc.descripcion;
            pd.subtotal = Doc.subtotal;
            pd.iva = Doc.iva;
            pd.retIVA = Doc.retIVA;
            pd.retISR = Doc.retISR;
            pd.ieps = Doc.ieps;
            pd.total = Doc.total;
            pd.fluctuacion = Doc.fluctuacion;
            pd.aplicado = Doc.aplicado;
            pd.tipoMovimiento = Doc.tipoMovimiento;
            pd.porcIVA = Doc.porcIVA;
            pd.porcRetIVA = Doc.porcRetIVA;
            pd.porcRetISR = Doc.porcRetISR;
            pd.porcIEPS = Doc.porcIEPS;
            pd.idCuentaContable = Doc.idCuentaContable;
            pd.idCuentaIVA = Doc.idCuentaIVA;
            pd.idRFC = Doc.idRFC;
            pd.uuid = UltimoUUID;
            pd.filtroFlete = Doc.filtroFlete;
            pd.flete = Doc.flete;
            pd.otros = Doc.otros;
            pd.idCuentaIVAFlete = Doc.idCtaIVAFlete;
            pd.idCuentaOtrosFlete = Doc.idCtaOtrosFlete;
            pd.esAnticipo = Doc.esAnticipo;
            pd.esDeudor = Doc.esDeudor;
            pd.esCapturaLib = Doc.esCapturaLib;
            pd.idProveedor = Doc.idProveedor;
            pd.idFactura = Doc.idFactura;
            pd.idDeudorDiv = Doc.idDeudorDiv;
            pd.idDocumento = Doc.idDocumentoRef;
            const int idDoc = paso(QStringLiteral("documento")) ? func->AltaPolizaDocumento(pd) : -1;
            // An id below 1 is a refusal. The loop stops here, before the grid is touched for this
            // row, so the row needs no undoing.
            if (idDoc < 1) {
                HayError = true;
                TextoError += func->MensajeError + QStringLiteral(". ");
                break;
            }
            Doc.idPoliza = IDPoliza;
            Doc.idPolizaDoc = idDoc;
            g->setCell(cdIDPoliza, r, QString::number(IDPoliza));
            g->setCell(cdIDPolizaDoc, r, QString::number(idDoc));
            // Listed before the registers are written, so that if GuardarDocumentosPoliza refuses,
            // the ids just put in this row are cleared as well.
            guardadas << r;
            if (!GuardarDocumentosPoliza()) HayError = true;
            if (HayError) break;
        }
        if (!HayError) {
            // completo turns true only once commit() has returned. A commit that throws goes to
            // the catch and is treated like any other failed save.
            operacion.commit();
            completo = true;
        }
    } catch (const qv::db::DbError &e) {
        // A database exception ends up in the same state as a refusal: HayError on, completo off,
        // and its text added to the message shown after the block.
        HayError = true;
        TextoError += e.text() + QStringLiteral(". ");
    }

    if (!completo) {
        // Nothing of this save is in the database: the rows it marked as
        // saved are unsaved again and a new entry has no id.
        for (int r : guardadas) {
            // The ids have to go, since porGuardar takes a filled cdIDPolizaDoc as saved: a row
            // left with its id would be skipped by the next attempt and its document lost.
            g->setCell(cdIDPoliza, r, QString());
            g->setCell(cdIDPolizaDoc, r, QString());
        }
        IDPoliza = idPolizaAntes;
        if (numeroNuevo) NumPoliza = numPropuesto;
        if (HayError) {
            TextoError += hubieronErrores();
            muestra(TextoError);
        }
        return;
    }
    // Waits for the commit, so the messages held back during the writes appear with no transaction
    // open.
    avisos.flush();
    // Tints just the rows written this time. Column 0 is left out; it holds the check box used for
    // removal.
    for (int r : guardadas)
        for (int c = 1; c < g->colCount(); ++c) g->setCellColor(c, r, QColor(216, 228, 248));
    // The field is corrected before the message: with 15 proposed and 16 assigned, the screen
    // already reads 16 when the notice opens.
    if (numeroNuevo && NumPoliza != numPropuesto) {
        // Another user saved an entry under the proposed number meanwhile.
        u->edtNumPoliza->setText(QString::number(NumPoliza));
        muestra(QStringLiteral("La póliza se guardó con el número %1").arg(NumPoliza));
    }
    // Answer 0 is the first button and clears the window. With any other answer the entry stays
    // loaded with its id, so the next save adds to it instead of creating a header.
    const int respuesta =
        MsgBox(QStringLiteral("Confirmación"), QStringLiteral("¿Desea terminar la póliza o quiere seguir agregando movimientos?"),
               3, {QStringLiteral("Sí, terminar"), QStringLiteral("Continuar")}, 1);
    if (respuesta == 0) btnLimpiarPolizaClick();
}

// Does not stop at the first problem: falla shows each message and turns ok off, so one attempt
// lists all that is wrong. It runs before the transaction opens.
bool TfrmAltaPolizaDiario::ValidarPoliza() {
    auto *u = ui.get();
    const Grid *g = u->grdPolizaDoc;
    bool ok = true;
    auto falla = [&ok](const QString &texto) {
        muestra(texto);
        ok = false;
    };
    if (entero(u->edtNumPoliza->text()) <= 0) falla(QStringLiteral("Seleccione correctamente el número de póliza"));
    const QDate fecha = u->dtpFecha->date();
    if (!func->ValidaPeriodoAbierto(fecha.year(), fecha.month())) falla(func->MensajeError);
    // The sums are worked out again just before they are compared, so that the balance test does
    // not rest on totals from before the last change.
    CalculaSumas();
    if (SumaCargos != SumaAbonos) falla(QStringLiteral("Las sumas deben ser iguales, verifique"));

    for (int r = 1; r < g->rowCount(); ++r) {
        // Saved rows are not checked again, and blank rows do not count as documents.
        if (!g->cell(cdIDPolizaDoc, r).trimmed().isEmpty() || FilaVacia(g, r)) continue;
        const Documento d = LeeDocumento(r);
        const QString L = QStringLiteral("Fila = ") + QString::number(r);
        // The advance and debtor checks stand ahead of the test on the total, so they also apply
        // to rows that have none.
        if (d.esAnticipo) {
            if (d.idProveedor < 1) falla(QStringLiteral("No esta seleccionado correctamente el proveedor: ") + L);
            if (d.idCtaProveedor < 1)
                falla(QStringLiteral("No esta seleccionada correctamente la cuenta del proveedor: ") + L);
            if (d.idCtaAnticipo < 1)
                falla(QStringLiteral("No esta seleccionada correctamente la cuenta de anticipo: ") + L);
        }
        if (d.esDeudor) {
            if (d.idDeudorDiv < 1) falla(QStringLiteral("No esta seleccionado correctamente el deudor diverso: ") + L);
            if (d.idCtaDeudor < 1)
                falla(QStringLiteral("No esta seleccionada correctamente la cuenta del deudor diverso: ") + L);
        }
        // The checks from here on compare amounts and rates, and mean nothing for a row without a
        // positive total.
        if (g->cell(cdTotal, r).trimmed().isEmpty() || d.total <= Currency()) continue;
        if (d.idCuentaContable < 1) falla(QStringLiteral("No esta seleccionado correctamente la cuenta: ") + L);
        // An empty rate is told apart from a rate of 0, because a row with IVA must have its rate
        // filled in.
        const bool sinPorcIVA = g->cell(cdPorcIVA, r).trimmed().isEmpty();
        if (d.iva > Currency()) {
            if (sinPorcIVA) falla(QStringLiteral("Determine correctamente el porcentaje de IVA: ") + L);
            if (d.rfc.trimmed().isEmpty() || g->cell(cdIDRFC, r).trimmed().isEmpty() || d.idRFC <= 0)
                falla(QStringLiteral("Seleccione el rfc correctamente: ") + L);
            if (d.porcIVA <= Currency())
                falla(QStringLiteral("El total de IVA, no deber ser 0, si está seleccionado que tiene IVA: ") + L);
        } else if (!sinPorcIVA && d.porcIVA > Currency()) {
            falla(QStringLiteral("Debe estar en cero el total de iva, cuando se selecciona que no tiene: ") + L);
        }
        // A debtor row needs an IVA account even when its IVA is 0; the exception is the expense
        // whose fixed name is GASTOS NO DEDUCIBLES.
        if (d.esDeudor && d.nomCuentaFijo.trimmed().toUpper() != QLatin1String("GASTOS NO DEDUCIBLES") &&
            (g->cell(cdIDCuentaIVA, r).trimmed().isEmpty() || d.idCuentaIVA < 1))
            falla(QStringLiteral("Seleccione correctamente el porcentaje de IVA: ") + L);
        if (d.iva > Currency() && d.total > Currency()) {
            // Works back from the IVA to the amount it was charged on: 16.00 at 16 % gives 100.00.
            // A rate of 0 gives a base of 0 instead of a division by zero.
            const Currency base =
                d.porcIVA > Currency() ? func->Redondea2Decimales(d.iva / (d.porcIVA / Currency(100))) : Currency();
            const Currency diferencia = d.subtotal - base;
            // Up to 1.00 either way is let through as rounding. Against a base of 100.00, a
            // subtotal of 100.60 passes and one of 90.00 is refused in every case. One of 150.00
            // passes only if the expense has an exempt part, IEPS or freight to explain the 50.00
            // without IVA.
            if (diferencia.abs() > Currency(1)) {
                if (diferencia < Currency())
                    falla(QStringLiteral("El subtotal es menor a la base del IVA capturado, modifique las cantidades. ") +
                          L);
                if (!d.tieneParteExenta && !d.tieneIEPS && !d.filtroFlete)
                    falla(QStringLiteral(
                              "El subtotal no corresponde a la base del IVA capturado, modifique las cantidades. ") +
                          L);
            }
        }
        // No tolerance here: the parts must give the total to the cent. A subtotal of 100.00 with
        // IVA of 16.00 and an IVA retention of 4.00 needs a total of exactly 112.00.
        if (d.total != d.subtotal + d.iva + d.ieps - d.retISR - d.retIVA)
            falla(QStringLiteral("Las operaciones no concuerdan. ") + L);
    }
    return ok;
}

// These rules bind only when the company itself is a MORAL taxpayer; for any other the row passes
// unread. It returns false after showing a message for each rule broken, and the save then stops.
bool TfrmAltaPolizaDiario::ValidarRetenciones(int fila) {
    if (dbmAdministrativo->TipoPersona.trimmed().toUpper() != QLatin1String("MORAL")) return true;
    const Grid *g = ui->grdPolizaDoc;
    // Trimmed but not upper-cased: the names below must match accents and case, and an expense
    // named otherwise falls outside the rules without notice.
    const QString n = g->cell(cdNomCuentaFijo, fila).trimmed();
    const Currency w1 = Importe(g->cell(cdRetIVA, fila));
    const Currency w2 = Importe(g->cell(cdRetISR, fila));
    const QString sufijo = QString::number(fila);
    bool ok = true;
    auto falla = [&](const char *texto) {
        muestra(QString::fromUtf8(texto) + sufijo);
        ok = false;
    };
    // Rent and professional fees from an individual need both retentions above 0, while medical
    // expenses need ISR and must have no IVA retention.
    if (g->cell(cdTipoPersona, fila).trimmed() == QStringLiteral("Física")) {
        if ((n == QStringLiteral("Arrendamiento de local") || n == QStringLiteral("Honorarios externos personas físicas")) &&
            !(w1 > Currency() && w2 > Currency()))
            falla("Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: ");
        if (n == QStringLiteral("Gastos médicos")) {
            if (w2 <= Currency()) falla("Este tipo de gasto debe tener retenciones de isr, verifique. Fila: ");
            if (w1 > Currency()) falla("Este tipo de gasto NO debe tener retenciones de iva, verifique. Fila: ");
        }
    }
    // Outside the test on the counterpart, so freight and scrap follow this for individuals and
    // companies alike: an IVA retention of 4.00 with ISR of 0 passes, and any ISR is refused.
    if (n == QStringLiteral("Fletes y acarreos") || n == QStringLiteral("Flete") ||
        n == QStringLiteral("Transportes de Fletes") || n == QStringLiteral("Chatarra")) {
        if (w2 > Currency()) falla("Este tipo de gasto NO debe tener retenciones de isr, verifique. Fila: ");
        if (w1 <= Currency()) falla("Este tipo de gasto debe tener retenciones de iva, verifique. Fila: ");
    }
    return ok;
}

// --- Removing documents ---------------------------------------------------------

void TfrmAltaPolizaDiario::btnEliminarSelClick() {
    auto *u = ui.get();
    Grid *g = u->grdPolizaDoc;
    QList<Documento> quitados;
    QString rechazo;
    // The saved documents chosen leave the entry at once, together, in one
    // unit of work: what the entry keeps must still balance, or none goes
    // and they stay on screen with the refusal's words (as with one the
    // procedure keeps).
    std::vector<int> filas;
    // Collected from the last row up, so that removing one does not shift those still to go: with
    // rows 2 and 5 checked, 5 leaves first and 2 is still row 2.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(0, r)) filas.push_back(r);
    try {
        qv::db::Transaction unidad(func->Conexion());
        for (const int r : filas) {
            const Documento d = LeeDocumento(r);
            // A row without an id was never saved and needs no call to the database; it only
            // leaves the grid. A result of 0 or less is a refusal and ends the loop with nothing
            // committed.
            if (d.idPolizaDoc > 0 && func->EliminarPolizaDoc(IDPoliza, d.idPolizaDoc) <= 0) {
                rechazo = func->MensajeError;
                break;
            }
        }
        if (rechazo.isEmpty()) unidad.commit();
    } catch (const qv::db::DbError &e) {
        rechazo = e.text();
    }
    if (rechazo.isEmpty()) {
        // The grid changes only once the database has accepted the whole group. Each row is read
        // before it is removed, and prepend turns the bottom-up order back into the order on
        // screen.
        for (const int r : filas) {
            quitados.prepend(LeeDocumento(r));
            g->removeRowAt(r);
        }
    }
    // Comes after the rows have left the grid, because it adds up what the remaining ones apply.
    // After a refusal the list is empty and nothing is recalculated.
    RecalculaDocumentosQuitados(quitados);
    // The grid keeps one blank row under the headings, with its check box, so that there is a
    // place for the next document.
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        if (!g->hasCheckBox(0, 1)) g->addCheckBox(0, 1, false);
    }
    {
        qv::ui::Lista nombre(u->cbxNomDeudoresDiv), idd(u->cbxIDDeudorDiv), cta(u->cbxIDCtaDeudorDiv);
        func->LlenaDeudoresDiversos(nombre, idd, cta);
    }
    CalculaSumas();
    // Shown last, when the transaction is over and the grid and sums are up to date behind the
    // message box.
    if (!rechazo.isEmpty()) muestra(rechazo);
}

// Marks first and removes afterwards, so quita sees row numbers that have not moved. It is not
// asked about blank rows.
void TfrmAltaPolizaDiario::QuitarMovimientos(const std::function<bool(int fila)> &quita) {
    Grid *g = ui->grdConta;
    std::set<int> filas;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!FilaVacia(g, r) && quita(r)) filas.insert(r);
    // A heading whose lines all go goes with them.
    for (int r = 1; r < g->rowCount(); ++r) {
        // A heading is a row with some text but neither cargo nor abono.
        const bool encabezado = g->cell(ccCargo, r).trimmed().isEmpty() && g->cell(ccAbono, r).trimmed().isEmpty() &&
                                !FilaVacia(g, r);
        if (!encabezado || filas.count(r)) continue;
        int s = r + 1;
        bool quedan = false;
        // Looks at the lines up to the next row without amounts. With a heading at 4, lines at 5
        // and 6 and another heading at 7, marking both lines takes row 4 too, while marking only 5
        // leaves it. A heading with no lines under it goes as well.
        for (; s < g->rowCount(); ++s) {
            const bool otroEncabezado =
                g->cell(ccCargo, s).trimmed().isEmpty() && g->cell(ccAbono, s).trimmed().isEmpty();
            if (otroEncabezado) break;
            if (!filas.count(s)) quedan = true;
        }
        if (!quedan) filas.insert(r);
    }
    // Removes from the bottom up so that the numbers still in the set stay valid. Separadores
    // holds row numbers and must follow each removal: with 3 and 7 in it, removing row 5 leaves 3
    // and 6, and removing row 3 itself drops that entry.
    for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
        g->removeRowAt(*it);
        QList<int> nuevos;
        for (int sep : Separadores) {
            if (sep == *it) continue;
            nuevos << (sep > *it ? sep - 1 : sep);
        }
        Separadores = nuevos;
    }
    if (g->rowCount() < 2) g->setRowCount(2);
}

// Brings the ledger grid in line with documents already taken out of grdPolizaDoc. The document
// type decides which lines belong to each one: advances go by supplier, debtors by debtor and
// reference, the rest by reference alone.
void TfrmAltaPolizaDiario::RecalculaDocumentosQuitados(const QList<Documento> &quitados) {
    const Grid *gc = ui->grdConta;
    for (const Documento &q : quitados) {
        const QString codigo = q.tipoPol.trimmed().toUpper();
        if (codigo == QLatin1String("ANT")) {
            // The supplier's advance lines go; the panel redistributes what
            // the supplier's remaining rows still apply.
            QuitarMovimientos([gc, &q](int r) {
                return gc->cell(ccDocumento, r).trimmed().toUpper() == QLatin1String("ANT") &&
                       entero(gc->cell(ccIDDocumento, r)) == q.idProveedor;
            });
        } else if (codigo == QLatin1String("DEUDOR")) {
            QuitarMovimientos([gc, &q](int r) {
                // Two kinds of line go: those carrying this document's reference, and the abono
                // lines on the debtor's account whatever their reference. The latter stand for all
                // the debtor's documents together and are built again below.
                return gc->cell(ccDocumento, r).trimmed().toUpper() == QLatin1String("DEUDOR") &&
                       entero(gc->cell(ccIDDocumento, r)) == q.idDeudorDiv &&
                       (entero(gc->cell(ccIDDocumentoRef, r)) == q.idDocumentoRef ||
                        (q.idCtaDeudor > 0 && entero(gc->cell(ccIDCuenta, r)) == q.idCtaDeudor &&
                         !gc->cell(ccAbono, r).trimmed().isEmpty()));
            });
            // One abono line on the debtor's account for what its remaining
            // rows still apply.
            const Grid *g = ui->grdPolizaDoc;
            Currency aplicado;
            // If the debtor's rows applied 300.00, 200.00 and 100.00 and the last was removed, the
            // new abono is 500.00. With nothing left to apply, no line is added.
            for (int r = 1; r < g->rowCount(); ++r)
                if (g->cell(cdTipoPol, r).trimmed().toUpper() == QLatin1String("DEUDOR") &&
                    entero(g->cell(cdIDDeudorDiv, r)) == q.idDeudorDiv)
                    aplicado += Importe(g->cell(cdAplicado, r));
            if (aplicado > Currency() && q.idCtaDeudor > 0) {
                // AgregarMovimiento is given no document, so the code, id and reference of the
                // debtor are set in these members before the call.
                CodigoDocumento = QStringLiteral("DEUDOR");
                IDDocumentoActual = q.idDeudorDiv;
                RefDocumentoActual = q.idDocumentoRef;
                AgregarMovimiento(func->NumCuentaPorID(q.idCtaDeudor), q.referencia, q.idCtaDeudor, Currency(),
                                  aplicado, qv::Rate(), q.descripcion);
            }
            cbxNomDeudoresDivChange();
        } else {
            QuitarMovimientos([gc, &q](int r) {
                // Asking for an empty document code leaves the ANT and DEUDOR lines alone, even
                // where one of them has the same reference number.
                return gc->cell(ccDocumento, r).trimmed().isEmpty() &&
                       entero(gc->cell(ccIDDocumentoRef, r)) == q.idDocumentoRef;
            });
        }
    }
}

// --- Deleting the entry -----------------------------------------------------------

void TfrmAltaPolizaDiario::btnEliminarPolizaClick() {
    // With no entry saved or loaded there is nothing to delete, and the click is ignored without a
    // message.
    if (IDPoliza == 0) return;
    if (func->EliminarPoliza(IDPoliza) > 0) {
        muestra(QStringLiteral("Se eliminó correctamente la póliza"));
        LimpiarVentana();
        {
            // The signal is blocked and dtpFechaChange called by hand so that it runs exactly
            // once: setDate emits nothing when the date is already the same, and would otherwise
            // cause a second run when it differs.
            const QSignalBlocker b(ui->dtpFecha);
            // Reloj, when set, supplies today's date in place of the system clock.
            ui->dtpFecha->setDate(func->Reloj ? func->Reloj() : QDate::currentDate());
        }
        dtpFechaChange();
        ui->dtpFecha->setFocus();
    } else {
        // After a refusal the entry stays loaded in the window, and the reason given by func is
        // shown.
        muestra(func->MensajeError);
    }
}

/*
 * Lists numbered notes or remissions in a six-column grid closed by a totals row, chosen by a
 * range of months or of document numbers. Conecta has to run first, because the other methods work
 * on the widgets it stores in c_. A query method validates the fields, has Lee turn the result
 * into rows and passes them to Llena, which writes and adds them up. The range, its dates and
 * listadoPorNumero_ stay behind for the printed titles, while ultimoListado_ tells the border
 * callback whether there is a listing.
 */
#include "sales/reportes/RegistroConsecutivo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
const QString kDmy = QStringLiteral("dd/MM/yyyy");
const QColor kAzulCielo(0xA6, 0xCA, 0xF0);
}  // namespace

RegistroConsecutivo::RegistroConsecutivo(Documentos documentos, QWidget *parent)
    : MarcoReporte(parent), documentos_(documentos) {}

// False as well when the window has no such button, so a register without it falls through to the
// query by month.
bool RegistroConsecutivo::PorNumero() const {
    return c_.rbPorNumero && c_.rbPorNumero->isChecked();
}

// Stores the widgets, wires them and builds the grid. The two radio buttons may be null; the other
// widgets wired here are used without a check and must exist.
void RegistroConsecutivo::Conecta(const Controles &c) {
    c_ = c;
    const bool pendientes = documentos_ == Documentos::Pendientes;
    for (QAbstractButton *b : {c.rbPorMes, c.rbPorNumero})
        if (b) connect(b, &QAbstractButton::clicked, this, [this] { rgpTipoReporteClick(); });
    // The pending register reads its fields only on Enter and when the query runs; the others also
    // store each value when its field is left.
    if (!pendientes) {
        connect(c.edtInicial, &QLineEdit::editingFinished, this, [this] { qv::ui::enteroDe(c_.edtInicial, Inicial); });
        connect(c.edtFinal, &QLineEdit::editingFinished, this, [this] { qv::ui::enteroDe(c_.edtFinal, Final); });
        connect(c.edtEjercicio, &QLineEdit::editingFinished, this,
                [this] { qv::ui::enteroDe(c_.edtEjercicio, Ejercicio); });
    }
    qv::ui::onEnter(c.edtInicial, [this] { edtInicialKeyPress(); });
    qv::ui::onEnter(c.edtFinal, [this] { edtFinalKeyPress(); });
    qv::ui::onEnter(c.edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::enterClicks(c.btnEjecutar);
    connect(c.btnEjecutar, &QPushButton::clicked, this, &RegistroConsecutivo::btnEjecutarClick);
    connect(c.btnCancelar, &QPushButton::clicked, this, &RegistroConsecutivo::btnCancelarClick);
    connect(c.btnEnviarXLS, &QPushButton::clicked, this, &RegistroConsecutivo::btnEnviarXLSClick);
    connect(c.btnVistaPrevia, &QPushButton::clicked, this, &RegistroConsecutivo::btnVistaPreviaClick);
    connect(c.btnImprimir, &QPushButton::clicked, this, &RegistroConsecutivo::btnImprimirClick);
    connect(c.btnSalir, &QPushButton::clicked, this, &RegistroConsecutivo::btnSalirClick);

    const QString numero =
        documentos_ == Documentos::Notas ? QStringLiteral("Nota No.") : QStringLiteral("Remisión No.");
    const QStringList titulos{QStringLiteral("Fecha"),
                              numero,
                              QStringLiteral("Nombre del Cliente"),
                              QStringLiteral("Subtotal"),
                              QStringLiteral("I.V.A."),
                              QStringLiteral("Total")};
    QList<Encabezado> encabezados;
    for (int col = 0; col < titulos.size(); ++col) encabezados << Encabezado{0, col, titulos[col]};
    const QList<int> anchos =
        pendientes ? QList<int>{80, 90, 254, 100, 100, 100} : QList<int>{80, 80, 254, 100, 100, 100};
    ModeloRejilla *m = PreparaRejilla(c.grid, 6, 1, QString(), QString(), encabezados, anchos);
    m->ponCentrada(0);
    if (!pendientes) {
        // Row 0 holds the titles. Columns 3 to 5 are the amounts, aligned right so that their
        // digits line up.
        m->ponFondo(0, 0, 5, Amarillo());
        for (int col = 3; col <= 5; ++col) m->alineacion[col] = Qt::AlignRight | Qt::AlignVCenter;
    }
    PonBordesRegistro();
    // The range starts as the current month alone: in May 2024 the fields show 5, 5 and 2024. The
    // pending register gets no proposal here.
    if (!pendientes) {
        const QDate hoy = Hoy();
        Inicial = Final = hoy.month();
        Ejercicio = hoy.year();
        c.edtInicial->setText(QString::number(Inicial));
        c.edtFinal->setText(QString::number(Final));
        c.edtEjercicio->setText(QString::number(Ejercicio));
    }
}

void RegistroConsecutivo::PonBordesRegistro() {
    // The title row boxed, the last listed row ruled below, the totals row
    // ruled on its left and below.
    PonBordes(c_.grid, [this](int, int fila) {
        // The callback reads the row count when it is called, so it follows the size of each
        // listing. With three documents there are five rows: row 0 is boxed, row 3 is ruled below
        // and row 4, the totals, gets its left and bottom lines. A negative ultimoListado_ means
        // no listing, and then only the title row has borders.
        if (fila == 0) return int(Todos);
        const int filas = Modelo(c_.grid)->rowCount();
        if (ultimoListado_ < 0) return 0;
        if (fila == filas - 1) return Izquierda | Abajo;
        if (fila == filas - 2) return int(Abajo);
        return 0;
    });
}

void RegistroConsecutivo::FormShow() {
    if (documentos_ == Documentos::Pendientes) {
        // setChecked does not emit clicked, so rgpTipoReporteClick does not run because of this.
        if (c_.rbPorMes) c_.rbPorMes->setChecked(true);
        c_.edtInicial->setFocus();
    } else if (c_.rbPorMes) {
        c_.rbPorMes->setFocus();
    }
}

// Adapts labels and fields to the chosen type of range. The pending register has nothing to adapt
// and only moves the focus.
void RegistroConsecutivo::rgpTipoReporteClick() {
    if (documentos_ != Documentos::Pendientes) {
        const bool numero = PorNumero();
        c_.lblInicial->setText(numero ? QStringLiteral("No. Ini.") : QStringLiteral("Mes Ini."));
        c_.lblFinal->setText(numero ? QStringLiteral("No. Fin.") : QStringLiteral("Mes Fin."));
        // A range of numbers is searched across all years, so the year is hidden; edtFinalKeyPress
        // relies on this to decide where Enter goes.
        c_.edtEjercicio->setVisible(!numero);
        c_.lblEjercicio->setVisible(!numero);
        // The notes register proposes a range for each type; the remissions
        // register keeps what was typed.
        if (documentos_ == Documentos::Notas) {
            // setText does not emit editingFinished, so Inicial, Final and Ejercicio keep their
            // old values until the fields are read again, which both query methods do before using
            // them.
            const QDate hoy = Hoy();
            c_.edtInicial->setText(numero ? QStringLiteral("1") : QString::number(hoy.month()));
            c_.edtFinal->setText(numero ? QStringLiteral("100") : QString::number(hoy.month()));
            if (!numero) c_.edtEjercicio->setText(QString::number(hoy.year()));
        }
    }
    c_.edtInicial->setFocus();
}

void RegistroConsecutivo::edtInicialKeyPress() {
    if (!qv::ui::enteroDe(c_.edtInicial, Inicial)) return;
    // Zero or a negative number keeps the focus here, except in the pending register, which leaves
    // the range check to the query.
    if (Inicial > 0 || documentos_ == Documentos::Pendientes) c_.edtFinal->setFocus();
}

void RegistroConsecutivo::edtFinalKeyPress() {
    if (!qv::ui::enteroDe(c_.edtFinal, Final)) return;
    // isHidden tells whether the year field itself was hidden. By month, Enter goes on to the
    // year; by number it goes straight to the execute button.
    if (documentos_ == Documentos::Pendientes || (Final > 0 && !c_.edtEjercicio->isHidden()))
        c_.edtEjercicio->setFocus();
    else if (Final > 0)
        c_.btnEjecutar->setFocus();
}

void RegistroConsecutivo::edtEjercicioKeyPress() {
    if (!qv::ui::enteroDe(c_.edtEjercicio, Ejercicio)) return;
    // The pending register skips ValidaEjercicio and relies on the check in ConsultaPorMes that
    // the year is above 1900.
    if (documentos_ == Documentos::Pendientes || func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

void RegistroConsecutivo::btnEjecutarClick() {
    // With neither button checked nothing is run, except in the pending register, which then lists
    // by month.
    if (PorNumero())
        ConsultaPorNumero();
    else if (documentos_ == Documentos::Pendientes || (c_.rbPorMes && c_.rbPorMes->isChecked()))
        ConsultaPorMes();
}

// Only the remission registers listing by month use the long form; notes, and any listing by
// number, use the short one.
QString RegistroConsecutivo::PrefijoVarios(bool porNumero) const {
    if (documentos_ == Documentos::Notas || porNumero) return QStringLiteral("C.V.: ");
    return QStringLiteral("Clientes Varios: ");
}

// Runs the statement with its named values and copies the result into plain rows, so the query is
// closed before the grid is touched. The statement must return the column names that belong to
// documentos_, since notes and remissions name their date, number and customer type differently.
QList<RegistroConsecutivo::Renglon> RegistroConsecutivo::Lee(const QString &sql,
                                                             const QList<std::pair<QString, QVariant>> &valores,
                                                             bool porNumero) const {
    const bool notas = documentos_ == Documentos::Notas;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    for (const auto &[nombre, valor] : valores) q.bind(nombre, valor);
    const QString tipo = notas ? QStringLiteral("tipoproveedor") : QStringLiteral("tipocliente");
    const QString prefijo = PrefijoVarios(porNumero);
    QList<Renglon> renglones;
    for (q.open(); !q.eof(); q.next()) {
        Renglon r;
        r.fecha = q[notas ? QStringLiteral("fecha") : QStringLiteral("fecharemision")].asDateTime();
        r.numero = q[notas ? QStringLiteral("numnota") : QStringLiteral("numremision")].asInteger();
        r.cliente = q[QStringLiteral("nomcliente")].asString();
        // Blanks around the value and its case are ignored, so " VARIOS " matches too. A note for
        // PUBLICO is then listed as "C.V.: PUBLICO".
        if (q[tipo].asString().trimmed().compare(QStringLiteral("Varios"), Qt::CaseInsensitive) == 0)
            r.cliente = prefijo + r.cliente;
        r.subtotal = q[QStringLiteral("subtotal")].asCurrency();
        r.iva = q[QStringLiteral("iva")].asCurrency();
        r.total = q[QStringLiteral("totalpagar")].asCurrency();
        renglones << r;
    }
    q.close();
    return renglones;
}

// Replaces the listing with the given rows and a totals row. The sums start from zero on each call
// and add the Currency values, not the formatted text of the cells.
void RegistroConsecutivo::Llena(const QList<Renglon> &renglones, bool colorTotales) {
    SumaSubtotal = SumaIVA = SumaTotal = qv::Currency();
    ModeloRejilla *m = Modelo(c_.grid);
    m->inicia();
    // Keeps the title row and drops whatever was listed below it.
    m->recorta(1);
    for (const Renglon &r : renglones) {
        const int f = m->agregaFila();
        m->ponCelda(0, f, r.fecha.date().toString(kDmy));
        m->ponCelda(1, f, QString::number(r.numero));
        m->ponCelda(2, f, r.cliente);
        m->ponCelda(3, f, Importe(r.subtotal.raw()));
        m->ponCelda(4, f, Importe(r.iva.raw()));
        m->ponCelda(5, f, Importe(r.total.raw()));
        SumaSubtotal += r.subtotal;
        SumaIVA += r.iva;
        SumaTotal += r.total;
    }
    // The totals row is written even when no document was found, and then shows zero sums.
    const int t = m->agregaFila();
    m->ponCelda(2, t, QStringLiteral("Totales"));
    m->ponCelda(3, t, Importe(SumaSubtotal.raw()));
    m->ponCelda(4, t, Importe(SumaIVA.raw()));
    m->ponCelda(5, t, Importe(SumaTotal.raw()));
    if (colorTotales) m->ponFondo(t, 0, 5, kAzulCielo);
    m->termina();
    // Three documents fill rows 1 to 3 and put the totals in row 4, which gives 3. An empty result
    // gives 0, which still counts as a listing for the borders; only -1 means none.
    ultimoListado_ = t - 1;
}

void RegistroConsecutivo::ConsultaPorMes() {
    // The old listing goes before the fields are checked, so a refused range does not leave rows
    // on screen that belong to another one.
    QuitaRenglones(c_.grid);
    ultimoListado_ = -1;
    if (!qv::ui::enteroDe(c_.edtInicial, Inicial) || !qv::ui::enteroDe(c_.edtFinal, Final) ||
        !qv::ui::enteroDe(c_.edtEjercicio, Ejercicio))
        return;
    // Returns nothing, which lets each check below show its message and leave the method in a
    // single statement.
    const auto refusa = [](const char *texto) {
        qv::ui::message(QString::fromUtf8(texto));
        return;
    };
    if (Inicial < 1 || Inicial > 12) return refusa("Capture un número de mes inicial válido");
    if (Final < 1 || Final > 12) return refusa("Capture un número de mes final válido");
    if (Ejercicio <= 1900) return refusa("El ejercicio debe ser mayor a 1900");
    // Both months belong to the same year, so a range cannot run from one year into the next.
    if (Final < Inicial) return refusa("El mes final debe ser mayor o igual al mes inicial");
    FechaIni = QDate(Ejercicio, Inicial, 1);
    // The last day is found by going to the first of the next month and one day back, which
    // handles month lengths and leap years: month 2 of 2024 gives 01/03/2024 and then 29/02/2024.
    // December passes through January of the next year and ends on the 31st.
    FechaFin = QDate(Ejercicio, Final, 1).addMonths(1).addDays(-1);
    listadoPorNumero_ = false;
    const QList<std::pair<QString, QVariant>> empresa{{QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa},
                                                      {QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal}};
    // Notes are filtered by their month and year columns; FechaIni and FechaFin serve only the
    // titles and the file name.
    if (documentos_ == Documentos::Notas) {
        auto valores = empresa;
        valores << std::pair<QString, QVariant>{QStringLiteral("pMesIni"), Inicial}
                << std::pair<QString, QVariant>{QStringLiteral("pMesFin"), Final}
                << std::pair<QString, QVariant>{QStringLiteral("pEjercicio"), Ejercicio};
        Llena(Lee(QStringLiteral("SELECT fecha, numnota, tipoproveedor, nomcliente, subtotal, iva, totalpagar "
                                 "FROM vista_notas WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal "
                                 "AND tipofactura = 'Cliente' AND mes BETWEEN :pMesIni AND :pMesFin "
                                 "AND ejercicio = :pEjercicio ORDER BY numnota"),
                  valores, false),
              false);
        return;
    }
    auto valores = empresa;
    // The shared remissions statement takes a first and a last year, so the single year captured
    // is bound to both.
    valores << std::pair<QString, QVariant>{QStringLiteral("pEjercicioIni"), Ejercicio}
            << std::pair<QString, QVariant>{QStringLiteral("pEjercicioFin"), Ejercicio}
            << std::pair<QString, QVariant>{QStringLiteral("pMesIni"), Inicial}
            << std::pair<QString, QVariant>{QStringLiteral("pMesFin"), Final};
    // The balance condition and the order are appended as text, so the shared statement has to end
    // inside its WHERE clause and bring no ORDER BY of its own.
    const bool pendientes = documentos_ == Documentos::Pendientes;
    // A remission is pending while a balance above 0 is left to pay.
    const QString sql = qry->RemisionesCte.sql() + (pendientes ? QStringLiteral(" AND saldoapagar > 0") : QString()) +
                        QStringLiteral(" ORDER BY numremision");
    // Only the remissions register by month colours its totals row.
    Llena(Lee(sql, valores, false), !pendientes);
}

void RegistroConsecutivo::ConsultaPorNumero() {
    QuitaRenglones(c_.grid);
    ultimoListado_ = -1;
    if (!qv::ui::enteroDe(c_.edtInicial, Inicial) || !qv::ui::enteroDe(c_.edtFinal, Final)) return;
    // Equal numbers are accepted and list that single number, because BETWEEN includes both ends.
    if (Final < Inicial) {
        qv::ui::message(QStringLiteral("Seleccione correctamente el rango de números"));
        c_.edtFinal->setFocus();
        return;
    }
    // Set only once the range is accepted; from here on Titulos prints numbers instead of dates.
    listadoPorNumero_ = true;
    const QList<std::pair<QString, QVariant>> valores{{QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa},
                                                      {QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal},
                                                      {QStringLiteral("pIni"), Inicial},
                                                      {QStringLiteral("pFin"), Final}};
    const QString sql =
        documentos_ == Documentos::Notas
            ? QStringLiteral(
                  "SELECT fecha, numnota, tipoproveedor, nomcliente, subtotal, iva, totalpagar "
                  "FROM vista_notas WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal "
                  "AND tipofactura = 'Cliente' AND numnota BETWEEN :pIni AND :pFin ORDER BY numnota")
            : QStringLiteral(
                  "SELECT fecharemision, numremision, tipocliente, nomcliente, subtotal, iva, totalpagar "
                  "FROM vista_remisiones_datos_principales WHERE idempresa = :pIDEmpresa "
                  "AND idsucursal = :pIDSucursal AND tiporemision = 'Cliente' "
                  "AND numremision BETWEEN :pIni AND :pFin ORDER BY numremision");
    Llena(Lee(sql, valores, true), false);
}

// Empties the range and the grid but leaves the chosen type of range as it is. Resetting
// ultimoListado_ removes the borders of the last listed row and of the totals.
void RegistroConsecutivo::btnCancelarClick() {
    Inicial = Final = Ejercicio = 0;
    c_.edtInicial->clear();
    c_.edtFinal->clear();
    c_.edtEjercicio->clear();
    ultimoListado_ = -1;
    DejaRenglonVacio(c_.grid);
}

QString RegistroConsecutivo::TituloImpreso() const {
    switch (documentos_) {
        case Documentos::Notas:
            return QStringLiteral("CONSECUTIVO DEVOLUCIONES");
        case Documentos::Remisiones:
            return QStringLiteral(" CONSECUTIVO DE REMISIONES ");
        // Leaves the switch for the return at the end, which also gives the function a value on
        // every path.
        case Documentos::Pendientes:
            break;
    }
    return QStringLiteral("REMISIONES PENDIENTES DE PAGO");
}

// Follows the way the last accepted query was made, not the button checked now, so choosing the
// other type afterwards does not turn a range of dates into one of numbers. A listing of numbers 1
// to 100 reads "DEL  No. 1   A   No. 100".
QStringList RegistroConsecutivo::Titulos() const {
    const QString rango = listadoPorNumero_ ? QStringLiteral("DEL  No. %1   A   No. %2").arg(Inicial).arg(Final)
                                            : QStringLiteral("DEL  ") + FechaIni.toString(kDmy) +
                                                  QStringLiteral("  AL  ") + FechaFin.toString(kDmy);
    return {TituloImpreso(), rango};
}

QString RegistroConsecutivo::PalabrasArchivo() const {
    const QString clase = documentos_ == Documentos::Notas ? QStringLiteral("notas") : QStringLiteral("remisiones");
    if (PorNumero())
        return QStringLiteral("Consecutivo de %1 de No. %2    A   No. %3").arg(clase).arg(Inicial).arg(Final);
    // Dashes replace the slashes of kDmy because a slash would be taken as a folder separator in a
    // file name.
    const QString dmy = QStringLiteral("dd-MM-yyyy");
    return QStringLiteral("Consecutivo de %1 de ").arg(clase) + FechaIni.toString(dmy) + QStringLiteral(" a ") +
           FechaFin.toString(dmy);
}

void RegistroConsecutivo::btnEnviarXLSClick() {
    // Columns 3, 4 and 5 are the subtotal, the tax and the total.
    ExportaExcel(c_.grid, PalabrasArchivo(), {3, 4, 5});
    ArchivoXLS = ArchivoExportado;
}

void RegistroConsecutivo::btnVistaPreviaClick() {
    // The titles are built anew on each click from the stored range, so nothing has to be
    // refreshed after a query.
    VistaPrevia(c_.grid, Titulos());
}

void RegistroConsecutivo::btnImprimirClick() {
    Imprime(c_.grid, Titulos());
}

void RegistroConsecutivo::btnSalirClick() {
    close();
}

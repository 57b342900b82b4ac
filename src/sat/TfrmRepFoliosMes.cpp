/*
 * Lists the invoice folios of one month as lines of "|"-separated text and saves them to a file.
 * Running the report turns each row of the query into a line and puts the lines in the memo;
 * saving writes whatever the memo holds, so the report has to be run first. The company's RFC is
 * read once, at construction, and goes into the proposed file name. Year and month start at the
 * month before today's, at construction and again on each reset.
 */
#include "sat/TfrmRepFoliosMes.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sat/ServiciosSAT.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepFoliosMes.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

TfrmRepFoliosMes *frmRepFoliosMes = nullptr;

QV_REGISTRA_VENTANA(TfrmRepFoliosMes, frmRepFoliosMes)

std::function<QDate()> TfrmRepFoliosMes::Hoy = [] { return QDate::currentDate(); };
std::function<QString()> TfrmRepFoliosMes::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };

namespace {

// "#########.00": no thousands separator and no leading zero (.50, .00).
QString importeReporte(qv::Currency monto) {
    // The raw value is a whole number of 1/Scale units, so the division gives the amount, which is
    // then rounded to two decimals.
    QString t = qv::roundedDecimalText((long double)monto.raw() / qv::Currency::Scale, 2);
    // Only a zero standing alone before the point is dropped: "0.50" becomes ".50" and "-0.50"
    // becomes "-.50", where the zero sits after the sign, while "10.00" stays as it is.
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

// Blank text, text that is no whole number and a number too large for an int all give 0; " 7 "
// gives 7.
int enteroOCero(const QString &texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

TfrmRepFoliosMes::TfrmRepFoliosMes(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepFoliosMes>()) {
    ui->setupUi(this);
    // Closing the window deletes it, so nothing may use the object after close(); the destructor
    // then clears the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepFoliosMes::btnEjecutarClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepFoliosMes::btnEnviarXLSClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepFoliosMes::btnCancelarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmRepFoliosMes::btnSalirClick);
    qv::ui::onEnter(ui->edtEjercicio, [this] { ui->edtMes->setFocus(); });
    qv::ui::onEnter(ui->edtMes, [this] { ui->btnEjecutar->setFocus(); });
    qv::ui::enterClicks(ui->btnEjecutar);
    qv::servicios::alSalir(ui->edtMes, [this] { edtMesExit(); });
    // Runs last because it writes into the edit fields, which exist only after setupUi.
    FormCreate();
}

TfrmRepFoliosMes::~TfrmRepFoliosMes() {
    // The field with the focus reports losing it as the window hides in the
    // QWidget destructor: none of this window's exit handlers may run then.
    qv::ui::quitaSalidas(this);
    if (frmRepFoliosMes == this) frmRepFoliosMes = nullptr;
}

// Year and month come from the same shifted date, so the year turns with the month: in January
// 2024 this gives month 12 of 2023.
void TfrmRepFoliosMes::PeriodoAnterior() {
    const QDate anterior = Hoy().addMonths(-1);
    Ejercicio = anterior.year();
    Mes = anterior.month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMes->setText(QString::number(Mes));
}

void TfrmRepFoliosMes::FormCreate() {
    PeriodoAnterior();
    // This query object belongs to the shared qry module, so it is closed before the new value is
    // bound and again once read. When the company has no row, RFCEmpresa stays empty and the file
    // name goes without it.
    qv::db::Query &q = qry->EmpresasporID;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (!q.eof()) RFCEmpresa = q.field(QStringLiteral("rfcempresa")).asString().trimmed();
    q.close();
}

void TfrmRepFoliosMes::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again; the flag keeps later ones from
    // resetting the period and clearing a report already on screen.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmRepFoliosMes::FormShow() {
    ValoresIniciales();
    ui->edtEjercicio->setFocus();
}

void TfrmRepFoliosMes::ValoresIniciales() {
    ui->rbElectronica->setChecked(true);
    PeriodoAnterior();
    // PeriodoAnterior sets the month by code, which is not an exit from the field, so the month's
    // name is refreshed by hand here.
    edtMesExit();
    ui->mmoReporte->clear();
}

void TfrmRepFoliosMes::edtMesExit() {
    Mes = enteroOCero(ui->edtMes->text());
    // A month of 0, which is also what unreadable text gives, blanks the name without asking for
    // one.
    ui->edtNomMes->setText(Mes < 1 ? QString() : func->NombreMes(Mes));
}

// The order of the list is the order of the fields in the file. Twelve fields give thirteen bars,
// and an empty field still leaves its two bars side by side, so the later ones keep their
// position.
QString TfrmRepFoliosMes::LineaReporte(const qv::db::Query &q, bool electronica) {
    const auto s = [&](const char *campo) { return q.field(QString::fromLatin1(campo)).asString().trimmed(); };
    const auto n = [&](const char *campo) { return QString::number(q.field(QString::fromLatin1(campo)).asInt64()); };
    // Electronic invoices carry the approval year joined to the approval number, with nothing
    // between: 2010 and 123 give "2010123". Printed ones carry the number alone.
    const QString aprobacion = electronica ? n("ejercicioaprobacion") + n("numaprobacion") : n("numaprobacion");
    const QStringList campos{
        s("rfccliente"),
        s("serie"),
        n("numfactura"),
        aprobacion,
        q.field(QStringLiteral("fechafactura")).asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
        importeReporte(q.field(QStringLiteral("totalpagar")).asCurrency()),
        importeReporte(q.field(QStringLiteral("iva")).asCurrency()),
        s("estadofactura"),
        s("tipocomprobante"),
        s("pedimento"),
        s("fechapedimento"),
        s("aduana")};
    return QLatin1Char('|') + campos.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Reads the period afresh from the fields, so it does not depend on the month's exit handler
// having run. With no rows the memo is left empty.
void TfrmRepFoliosMes::btnEjecutarClick() {
    Electronica = !ui->rbImpresa->isChecked();
    Ejercicio = enteroOCero(ui->edtEjercicio->text());
    Mes = enteroOCero(ui->edtMes->text());
    qv::db::Query &q = conta->RepFoliosFac;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pEsElectronica"), Electronica);
    q.bind(QStringLiteral("pEjercicio"), Ejercicio);
    q.bind(QStringLiteral("pMes"), Mes);
    q.open();
    QStringList lineas;
    for (; !q.eof(); q.next()) lineas << LineaReporte(q, Electronica);
    q.close();
    ui->mmoReporte->setPlainText(lineas.join(QLatin1Char('\n')));
}

QString TfrmRepFoliosMes::NombreArchivo(bool electronica, const QString &rfc, int mes, int ejercicio) {
    // Month 0 or 13, or year 0, makes no valid date and gives an empty name, which the caller
    // takes as an error. Month 3 of 2011 for electronic invoices gives "1", the RFC and
    // "032011.txt".
    if (!QDate(ejercicio, mes, 1).isValid()) return {};
    return (electronica ? QStringLiteral("1") : QStringLiteral("2")) + rfc +
           QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QString::number(ejercicio) + QStringLiteral(".txt");
}

void TfrmRepFoliosMes::btnEnviarXLSClick() {
    const QString nombre = NombreArchivo(!ui->rbImpresa->isChecked(), RFCEmpresa, Mes, Ejercicio);
    if (nombre.isEmpty()) {
        qv::ui::message(QStringLiteral("El mes %1 del ejercicio %2 no es una fecha válida").arg(Mes).arg(Ejercicio),
                        qv::ui::Icon::Error);
        return;
    }
    // The name is joined directly because the folder already ends in its separator.
    const QString carpeta = CarpetaPrograma() + QStringLiteral("Reportes");
    QDir().mkpath(carpeta);
    const QString archivo = ReporteRejilla::archivoParaGuardar(
        this, QDir(carpeta).filePath(nombre), QStringLiteral("Archivos de texto (*.txt)"), QStringLiteral("txt"));
    if (archivo.isEmpty()) return;
    const QString texto = ui->mmoReporte->toPlainText();
    QByteArray bytes;
    // The memo separates lines with "\n"; the file ends each with CR LF, the last included, so
    // "a\nb" is written as "a\r\nb\r\n". An empty memo gives a file of zero bytes rather than one
    // blank line.
    if (!texto.isEmpty())
        bytes = (texto.split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QSaveFile f(archivo);
    // QSaveFile replaces the target only at commit, so a failed open, write or commit leaves an
    // existing file as it was. The checks run in that order and stop at the first failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        qv::ui::message(
            QStringLiteral("No fue posible guardar el archivo ") + archivo + QStringLiteral(": ") + f.errorString(),
            qv::ui::Icon::Error);
}

void TfrmRepFoliosMes::btnCancelarClick() {
    ValoresIniciales();
    ui->edtEjercicio->setFocus();
}

void TfrmRepFoliosMes::btnSalirClick() {
    close();
}

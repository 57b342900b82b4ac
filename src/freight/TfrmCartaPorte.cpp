// The paper waybill window: set-up and folio, a stored waybill shown again,
// the route, parties and charge type, the charges priced through
// CalculoGuia, the save through GuardadoCartaPorte, printing and preview.
#include "freight/TfrmCartaPorte.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "freight/GuardadoCartaPorte.h"
#include "freight/ImpresionCartaPorte.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/TemplatePath.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/WriteGuard.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmCartaPorte.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QUrl>
#include <iterator>

// Points to the open window; the destructor resets it if it still refers to the window being
// destroyed.
TfrmCartaPorte *frmCartaPorte = nullptr;

QV_REGISTRA_VENTANA(TfrmCartaPorte, frmCartaPorte)

std::function<QString()> TfrmCartaPorte::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };
// Limpiar dates a new document with this clock and takes the IVA rate of that date's year, so
// replacing the function changes both.
std::function<QDateTime()> TfrmCartaPorte::Ahora = [] { return QDateTime::currentDateTime(); };
std::function<void(const QString &)> TfrmCartaPorte::MuestraPdf = [](const QString &pdf) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
};

using qv::Currency;
using qv::freight::Cargo;

namespace {

// Placeholder of the two city edits. CiudadElegida also treats this text as no city at all, so the
// two uses must share the one constant.
const QString SeleccioneCP = QStringLiteral("[Seleccione]");

// A column that is absent or null counts as off, which for the modifica switches means the charge
// cannot be edited.
bool interruptorCP(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() && q.field(n).asBoolean();
}
// An amount as the charge edits show it: no thousands separator and only
// the decimals it needs.
QString generalCP(Currency c) {
    // Starts from four decimals and trims: 1250.5000 becomes 1250.5 and 100.0000 becomes 100.
    // Zeros are cut only when there is a decimal point, otherwise 100 would shrink to 1.
    QString t = c.toString(4);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}
// "CALLE # 10 2, COL. CENTRO C.P. 64000", each part only when it is there.
QString domicilioCP(const QString &calle, const QString &numExt, const QString &numInt, const QString &colonia, int cp,
                    const QString &cpTexto) {
    QString d = calle;
    if (!numExt.trimmed().isEmpty()) d += QStringLiteral(" # ") + numExt;
    if (!numInt.trimmed().isEmpty()) d += QLatin1Char(' ') + numInt;
    if (!colonia.trimmed().isEmpty()) d += QStringLiteral(", COL. ") + colonia;
    // The number decides whether there is a postal code, but the text is what gets printed, so
    // 6700 with the text 06700 keeps its leading zero.
    if (cp > 0) d += QStringLiteral(" C.P. ") + cpTexto.trimmed();
    return d;
}

// The package grid's editor: an Enter that closes it moves to the next cell
// once the text is written.
class EditorBultos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by an Enter in the editor, and used up by the closeEditor handler in PreparaBultos. An
    // editor closed by Escape or by a click elsewhere leaves it false, and the current cell is not
    // advanced.
    bool avanzar = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            // The flag is raised before the base class sees the key, because it is the base class
            // that then commits the text and closes the editor, and the closeEditor handler looks
            // at the flag.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) avanzar = true;
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }
};

bool esEnterCP(QEvent *e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier;
}

// Enter on the grid itself moves on; an Enter an open editor let through
// is left to the editor, which moves on once its text is written.
class FiltroBultos : public QObject {
public:
    // The grid is the parent of the filter: it owns and deletes it, and parent() below is how the
    // filter finds the grid again.
    FiltroBultos(QWidget *grid, std::function<void()> avanza) : QObject(grid), avanza_(std::move(avanza)) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (esEnterCP(evento)) {
            // While a cell is being edited the focus is in the editor and not in the grid, so
            // nothing advances here. The key is swallowed in both cases; otherwise one Enter could
            // move twice or reach the view's own handling.
            if (static_cast<QWidget *>(parent())->hasFocus()) avanza_();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> avanza_;
};

}  // namespace

// This reader and the two after it accept a column the query does not have as well as a null, and
// give an empty text, 0 or a zero amount. hasField has to be tested first, before field is asked
// for.
QString TfrmCartaPorte::TextoDe(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asString() : QString();
}
int TfrmCartaPorte::EnteroDe(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asInteger() : 0;
}
Currency TfrmCartaPorte::ImporteDe(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asCurrency() : Currency();
}
bool TfrmCartaPorte::Disponible(QWidget *w) {
    // isVisibleTo asks whether the widget would show once its window does, so a field in a window
    // not yet on screen still qualifies, while a field hidden by itself does not.
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

TfrmCartaPorte::TfrmCartaPorte(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmCartaPorte>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // Everything the handlers rely on is filled here, and Conectar comes near the end, so filling
    // the lists does not set off ParteElegida or cbxTipoCobroChange.
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    PreparaBultos();
    // The ID, key and RFC lists run parallel to their combo: the same index means the same row in
    // all of them. Sorting or removing entries in one alone would attach the wrong ID to a name.
    qv::ui::Lista origen(u->cbxOrigen), destino(u->cbxDestino);
    func->LlenaCiudades(cbxIDOrigen, cbxCveOrigen, origen);
    func->LlenaCiudades(cbxIDDestino, cbxCveDestino, destino);
    qv::ui::Lista remitentes(u->cbxNomRem), destinatarios(u->cbxNomDest);
    func->LlenaClientesPorTipo(QStringLiteral("Remitente"), cbxIDRem, cbxNumRem, remitentes, cbxRFCRem, cbxIDCtaRem);
    func->LlenaClientesPorTipo(QStringLiteral("Destinatario"), cbxIDDest, cbxNumDest, destinatarios, cbxRFCDest,
                               cbxIDCtaDest);
    qv::ui::Lista recoleccion(u->cbxRecoleccion), entrega(u->cbxEntrega), tiposCobro(u->cbxTipoCobro);
    func->LlenaRecoleccionEntregaID(QStringLiteral("Recolección"), recoleccion, cbxIDRecoleccion);
    func->LlenaRecoleccionEntregaID(QStringLiteral("Entrega"), entrega, cbxIDEntrega);
    func->LlenaTiposCobroID(tiposCobro, cbxIDTipoCobro);
    // Done before Conectar, so choosing the first entry neither queries the charge type nor asks
    // for a payer.
    u->cbxTipoCobro->setCurrentIndex(0);
    u->mmoTotalLetra->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
    // The IVA subaccounts are those of "IVA POR COBRAR" named after the rate.
    IDCtaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    Conectar();
    qv::ui::anchoDeImportes(this);
}

TfrmCartaPorte::~TfrmCartaPorte() {
    // The editingFinished handlers and the payer message test this flag, so it is raised before
    // the child widgets start to go.
    cerrando_ = true;
    // The fields lose their focus as they go: nothing is computed then.
    for (QWidget *w : findChildren<QWidget *>()) w->blockSignals(true);
    if (frmCartaPorte == this) frmCartaPorte = nullptr;
}

void TfrmCartaPorte::PreparaBultos() {
    auto *g = ui->grdBultos;
    g->setColCount(ColumnasBultos);
    g->setRowCount(8);
    g->setFixedRows(FilasFijasBultos);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setRowHeight(0, 17);
    g->setRowHeight(1, 17);
    // Wide enough for the headings in the program's font.
    const int anchos[] = {65, 70, 224, 60, 67, 96};
    for (int c = 0; c < ColumnasBultos; ++c) g->setColWidth(c, anchos[c]);
    g->clearCells();
    // The headings take two rows. Arguments differ in order: setCell takes column and row, setSpan
    // takes row, column, row count and column count. Bultos covers two columns of row 0, with
    // Número and Embalaje below, while Peso covers both rows of column 3.
    g->setCell(0, 0, QStringLiteral("Bultos"));
    g->setSpan(0, 0, 1, 2);
    g->setCell(2, 0, QStringLiteral("Que el remitente dice contienen:"));
    g->setSpan(0, 2, 2, 1);
    g->setCell(3, 0, QStringLiteral("Peso"));
    g->setSpan(0, 3, 2, 1);
    g->setCell(4, 0, QStringLiteral("Volumen"));
    g->setSpan(0, 4, 1, 2);
    g->setCell(0, 1, QStringLiteral("Número"));
    g->setCell(1, 1, QStringLiteral("Embalaje"));
    g->setCell(4, 1, QStringLiteral("m3"));
    g->setCell(5, 1, QStringLiteral("Peso estimado"));
    QFont chica = g->font();
    chica.setPointSize(8);
    for (int c = 0; c < ColumnasBultos; ++c)
        for (int f = 0; f < FilasFijasBultos; ++f)
            if (QTableWidgetItem *i = g->item(f, c)) {
                i->setTextAlignment(Qt::AlignCenter);
                i->setFont(chica);
            }
    // Tab leaves the grid for the next field and does not walk through the cells; Enter is the key
    // that goes cell by cell.
    g->setTabKeyNavigation(false);
    auto *editor = new EditorBultos(g);
    g->setItemDelegate(editor);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Connected after setItemDelegate, so the view's own slot has already closed the editor when
    // this one runs. The commit comes before closeEditor, hence the text is in the cell before the
    // current cell changes.
    connect(editor, &QAbstractItemDelegate::closeEditor, this, [this, editor] {
        if (!editor->avanzar) return;
        // Cleared before moving on, so that the next editor closed without Enter does not advance.
        editor->avanzar = false;
        AvanzaBulto();
    });
    g->installEventFilter(new FiltroBultos(g, [this] { AvanzaBulto(); }));
}

void TfrmCartaPorte::FilaBultoNueva() {
    ui->grdBultos->addRow();
}

void TfrmCartaPorte::AvanzaBulto() {
    auto *g = ui->grdBultos;
    int fila = g->currentRow(), col = g->currentColumn();
    // From a heading row, or with no current cell, the move starts just before the first package
    // row, so the step below lands on its column 0.
    if (fila < FilasFijasBultos) fila = FilasFijasBultos, col = -1;
    if (col + 1 < ColumnasBultos) {
        g->setCurrentCell(fila, col + 1);
        return;
    }
    // Enter on the last column goes to the start of the next row. With 8 rows, leaving row 7 first
    // appends row 8 and then moves to it, so the capture has no fixed limit of packages.
    if (fila + 1 >= g->rowCount()) FilaBultoNueva();
    g->setCurrentCell(fila + 1, 0);
}

void TfrmCartaPorte::Conectar() {
    auto *u = ui.get();
    using qv::ui::onEnter;
    onEnter(u->edtSerie, qv::ui::conCapturaNumerica(this, [this] { BuscarCartaPorte(true); }));
    onEnter(u->edtNumRemision, qv::ui::conCapturaNumerica(this, [this] { BuscarCartaPorte(false); }));
    onEnter(u->dtpFecha, [this] { ui->cbxOrigen->setFocus(); });
    // The route and the parties in capture order.
    const std::pair<QWidget *, QWidget *> cadena[] = {
        {u->cbxNomRem, u->cbxRecoleccion},   {u->cbxRecoleccion, u->cbxDestino},    {u->cbxNomDest, u->cbxEntrega},
        {u->cbxEntrega, u->edtCuota},        {u->edtCondPago, u->cbxTipoCobro},     {u->edtCondujoDe, u->edtCondujoA},
        {u->edtCondujoA, u->edtConduciraDe}, {u->edtConduciraDe, u->edtConduciraA}, {u->edtConduciraA, u->edtFlete}};
    // The target is copied with an init capture: a structured binding cannot be captured by its
    // plain name before C++20, and a reference to the loop variable would dangle when Enter comes.
    for (auto [de, a] : cadena) onEnter(de, [a = a] { a->setFocus(); });
    // The route cities are typed in their lists' own edits.
    onEnter(u->cbxOrigen->lineEdit(), [this] {
        // A city typed by hand has no list index of its own, so its text is resolved to an ID
        // before the focus moves on.
        CiudadElegida(ui->cbxOrigen, cbxIDOrigen, cbxCveOrigen, IDOrigen);
        ui->cbxNomRem->setFocus();
    });
    onEnter(u->cbxDestino->lineEdit(), [this] {
        CiudadElegida(ui->cbxDestino, cbxIDDestino, cbxCveDestino, IDDestino);
        ui->cbxNomDest->setFocus();
    });
    // activated reports choices of the user and not index changes made by code. MostrarCartaPorte
    // therefore sets IDOrigen and IDDestino itself.
    connect(u->cbxOrigen, &QComboBox::activated, this,
            [this] { CiudadElegida(ui->cbxOrigen, cbxIDOrigen, cbxCveOrigen, IDOrigen); });
    connect(u->cbxDestino, &QComboBox::activated, this,
            [this] { CiudadElegida(ui->cbxDestino, cbxIDDestino, cbxCveDestino, IDDestino); });
    // Index 0 is the entry for no choice and -1 is no entry at all; both give ID 0.
    const auto idDe = [](QComboBox *c, const qv::ui::Lista &ids) {
        const int i = c->currentIndex();
        return i <= 0 ? 0 : ids.item(i).trimmed().toInt();
    };
    connect(u->cbxRecoleccion, &QComboBox::currentIndexChanged, this,
            [this, idDe] { IDRecoleccion = idDe(ui->cbxRecoleccion, cbxIDRecoleccion); });
    connect(u->cbxEntrega, &QComboBox::currentIndexChanged, this,
            [this, idDe] { IDEntrega = idDe(ui->cbxEntrega, cbxIDEntrega); });
    // Unlike activated, currentIndexChanged also fires when code moves the index. Limpiar thus
    // runs ParteElegida for a party that was chosen, and MostrarCartaPorte has to block the
    // signal.
    connect(u->cbxNomRem, &QComboBox::currentIndexChanged, this, [this] { ParteElegida(true); });
    connect(u->cbxNomDest, &QComboBox::currentIndexChanged, this, [this] { ParteElegida(false); });
    connect(u->cbxTipoCobro, &QComboBox::currentIndexChanged, this, [this] { cbxTipoCobroChange(); });
    onEnter(u->cbxTipoCobro, [this] {
        ui->grdBultos->setFocus();
        ui->grdBultos->setCurrentCell(FilasFijasBultos, 0);
    });
    // The rate and the declared value, shown again with their masks.
    const auto salidaCuota = [this] {
        CuotaConvenida = qv::ui::importeDe(ui->edtCuota);
        ui->edtCuota->setText(qv::conMascara(CuotaConvenida, 4));
    };
    const auto salidaValor = [this] {
        ValorDeclarado = qv::ui::importeDe(ui->edtValorDec);
        ui->edtValorDec->setText(qv::conMascara(ValorDeclarado));
    };
    // editingFinished comes with Enter and with the loss of focus, so a rate left by mouse or Tab
    // is read too. Losing focus during destruction must not read the edits, hence cerrando_.
    connect(u->edtCuota, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this, salidaCuota] {
                if (!cerrando_) salidaCuota();
            }));
    connect(u->edtValorDec, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this, salidaValor] {
                if (!cerrando_) salidaValor();
            }));
    onEnter(u->edtCuota, qv::ui::conCapturaNumerica(this, [this, salidaCuota] {
                salidaCuota();
                ui->edtValorDec->setFocus();
            }));
    onEnter(u->edtValorDec, qv::ui::conCapturaNumerica(this, [this, salidaValor] {
                salidaValor();
                ui->edtCondPago->setFocus();
            }));
    // The charges: each Enter reads them all, computes and moves on.
    QLineEdit *const importes[] = {u->edtFlete,           u->edtSeguro,    u->edtRecoleccion, u->edtEntrega,
                                   u->edtManiobraC,       u->edtManiobraD, u->edtAutopistas,  u->edtLibramientos,
                                   u->edtTransbordadores, u->edtOtros,     u->edtDescuento,   u->edtSubtotal};
    // Links neighbours: the 12 edits give 11 links, and edtSubtotal is only the destination of the
    // last. Its own Enter is connected in the next table.
    for (int i = 0; i + 1 < int(std::size(importes)); ++i) {
        QLineEdit *siguiente = importes[i + 1];
        onEnter(importes[i], qv::ui::conCapturaNumerica(this, [this, siguiente] {
                    // Reading must come first. Calcular ends by rewriting the charge edits from
                    // Cargos, so a charge typed but not yet read would be replaced by its old
                    // value.
                    LeerImportes();
                    Calcular();
                    // Tested at the time of the Enter and not while connecting, because
                    // CargarFolios sets the read-only state later, when the window is first shown.
                    if (siguiente->isReadOnly())
                        ui->btnCalcular->setFocus();
                    else
                        siguiente->setFocus();
                }));
    }
    const std::pair<QLineEdit *, QWidget *> totales[] = {
        {u->edtSubtotal, u->edtIVA}, {u->edtIVA, u->edtRetIVA}, {u->edtRetIVA, u->edtTotal}};
    // These steps compute without LeerImportes: a subtotal typed reaches the calculation through
    // Calcular itself, and the charges are those last read into Cargos.
    for (auto [de, a] : totales)
        onEnter(de, qv::ui::conCapturaNumerica(this, [this, a = a] {
                    Calcular();
                    auto *e = qobject_cast<QLineEdit *>(a);
                    if (e && e->isReadOnly())
                        ui->btnCalcular->setFocus();
                    else
                        a->setFocus();
                }));
    onEnter(u->edtTotal, qv::ui::conCapturaNumerica(this, [this] {
                Calcular();
                ui->btnGuardar->setFocus();
            }));
    qv::ui::enterClicks(u->btnCalcular);
    qv::ui::enterClicks(u->btnGuardar);
    // If an amount is no number the reading throws, so the focus goes to btnGuardar only after a
    // complete calculation.
    connect(u->btnCalcular, &QPushButton::clicked, this, qv::ui::conCapturaNumerica(this, [this] {
                btnCalcularClick();
                ui->btnGuardar->setFocus();
            }));
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnVistaPreviaClick(); }));
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    connect(u->btnHelp, &QPushButton::clicked, this, [] {
        const QString doc = func->BuscaDocAyuda(QStringLiteral("frmCartaPorte"), QString());
        if (!doc.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(doc));
    });
}

void TfrmCartaPorte::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimized window is restored.
    // Together with mostrada_ this limits the set-up to the first show, so a document half typed
    // is not cleared.
    if (!event->spontaneous() && !mostrada_) {
        mostrada_ = true;
        // Limpiar proposes the next number from Serie and FolioInicial, so both must be loaded
        // before it runs.
        CargarFolios();
        Limpiar();
        ui->edtNumRemision->setFocus();
    }
}

// --- Folio, new document and display ------------------------------------------

void TfrmCartaPorte::CargarFolios() {
    auto *u = ui.get();
    {
        qv::db::Query f(func->Conexion(), QStringLiteral("SELECT folioinicial, foliofinal, serie, nomarchivorave, ruta "
                                                         "FROM vista_empresas_folios WHERE idempresa = :e "
                                                         "AND nomcomprobante = :c AND activo = 1"));
        f.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        f.bind(QStringLiteral("c"), NomComprobante);
        f.open();
        // A blank name in the folio row leaves the report file name that was already set.
        if (!TextoDe(f, "nomarchivorave").trimmed().isEmpty()) NomArchivoRave = TextoDe(f, "nomarchivorave").trimmed();
        FolioInicial = EnteroDe(f, "folioinicial");
        FolioFinal = EnteroDe(f, "foliofinal");
        Serie = TextoDe(f, "serie").trimmed();
        RutaDocumentos = TextoDe(f, "ruta").trimmed();
    }
    // A relative or empty folder is taken under the program's folder.
    const QString carpeta = CarpetaPrograma();
    if (RutaDocumentos.isEmpty())
        RutaDocumentos = carpeta + QStringLiteral("REMISIONES");
    else if (QDir::isRelativePath(RutaDocumentos))
        RutaDocumentos = carpeta + RutaDocumentos;
    if (!QDir(RutaDocumentos).exists()) QDir().mkpath(RutaDocumentos);
    u->edtSerie->setText(Serie);

    // Starts from the default settings, so a company without a row in the query does not keep
    // switches from an earlier load.
    ConfigTransportes = Configuracion();
    qv::db::Query &t = qry->EmpresasTrans;
    // qry holds one shared query for the program, so it is closed before a new parameter is bound
    // and again once it has been read.
    t.close();
    t.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    t.open();
    if (!t.eof()) {
        Configuracion &c = ConfigTransportes;
        c.origen = interruptorCP(t, "origen");
        c.remitente = interruptorCP(t, "remitente");
        c.recogeren = interruptorCP(t, "recogeren");
        c.destino = interruptorCP(t, "destino");
        c.destinatario = interruptorCP(t, "destinatario");
        c.entregaen = interruptorCP(t, "entregaen");
        c.tipocobro = interruptorCP(t, "tipocobro");
        c.modificaflete = interruptorCP(t, "modificaflete");
        c.modificaseguro = interruptorCP(t, "modificaseguro");
        c.modificarecoleccion = interruptorCP(t, "modificarecoleccion");
        c.modificaentrega = interruptorCP(t, "modificaentrega");
        c.modificamaniobras = interruptorCP(t, "modificamaniobras");
    }
    t.close();
    const Configuracion &c = ConfigTransportes;
    // The same switches decide in LeerImportes whether an edit is read, so both places must change
    // together. Tolls, other charges and the discount have no switch here.
    u->edtFlete->setReadOnly(!c.modificaflete);
    u->edtSeguro->setReadOnly(!c.modificaseguro);
    u->edtRecoleccion->setReadOnly(!c.modificarecoleccion);
    u->edtEntrega->setReadOnly(!c.modificaentrega);
    u->edtManiobraC->setReadOnly(!c.modificamaniobras);
    u->edtManiobraD->setReadOnly(!c.modificamaniobras);
}

void TfrmCartaPorte::Limpiar() {
    auto *u = ui.get();
    u->edtEstadoRem->hide();
    u->lbledtEstadoRem->hide();
    u->btnEliminar->hide();
    u->btnImprimir->hide();
    u->btnVistaPrevia->show();
    IDRemision = IDTransporte = 0;
    // Both numbers start equal. BuscarCartaPorte later changes only NumRemision when the user
    // types another, so NumPropuesto still tells what was proposed. With no initial folio, or a
    // lower one, numbering starts from 1.
    NumPropuesto = NumRemision = qv::db::Numbering::shown(
        func->Conexion(), QStringLiteral("remisiones"), QStringLiteral("numremision"),
        qv::freight::ambitoRemision(dbmAdministrativo->IDEmpresa, Serie), std::max<qint64>(FolioInicial, 1));
    u->edtSerie->setText(Serie.trimmed());
    u->edtNumRemision->setText(QString::number(NumRemision));
    u->dtpFecha->setDateTime(Ahora());
    // Must follow the date set just above, as the year of the edit selects the annual IVA rate.
    PorcentajeIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), u->dtpFecha->date().year());
    u->edtNomEmpresa->setText(dbmAdministrativo->RazonSocial);
    u->edtLugarExp->setText(dbmAdministrativo->LocalidadEmpresa + QStringLiteral(", ") +
                            dbmAdministrativo->EstadoEmpresa);
    // Moving a party back to index 0 fires ParteElegida, which may compute and write amounts while
    // a charge type is chosen. The combos are therefore reset before the edits, Cargos and Totales
    // are cleared below.
    for (QComboBox *c : {u->cbxOrigen, u->cbxNomRem, u->cbxRecoleccion, u->cbxDestino, u->cbxNomDest, u->cbxEntrega})
        c->setCurrentIndex(0);
    // The route cities are typed over an empty edit.
    for (QComboBox *c : {u->cbxOrigen, u->cbxDestino}) {
        // Clearing the edit leaves the list at index 0 but shows the placeholder, and
        // CiudadElegida reads the empty text as no city.
        c->lineEdit()->clear();
        c->lineEdit()->setPlaceholderText(SeleccioneCP);
    }
    for (QLineEdit *e : {u->edtRFCRem,     u->edtRFCDest,      u->edtCuota,           u->edtValorDec,   u->edtCondPago,
                         u->edtCondujoDe,  u->edtCondujoA,     u->edtConduciraDe,     u->edtConduciraA, u->edtFlete,
                         u->edtSeguro,     u->edtRecoleccion,  u->edtEntrega,         u->edtManiobraC,  u->edtManiobraD,
                         u->edtAutopistas, u->edtLibramientos, u->edtTransbordadores, u->edtOtros,      u->edtDescuento,
                         u->edtSubtotal,   u->edtIVA,          u->edtRetIVA,          u->edtTotal})
        e->clear();
    u->mmoDomRem->clear();
    u->mmoDomDest->clear();
    u->mmoTotalLetra->clear();
    u->mmoObservaciones->clear();
    auto *g = u->grdBultos;
    // Drops rows appended for an earlier document; the loop then blanks the package rows and
    // leaves the headings alone.
    g->setRowCount(8);
    for (int f = FilasFijasBultos; f < g->rowCount(); ++f)
        for (int c = 0; c < ColumnasBultos; ++c) g->setCell(c, f, QString());
    IDOrigen = IDDestino = IDRemitente = IDDestinatario = IDRecoleccion = IDEntrega = 0;
    Cargos = qv::freight::CargosGuia();
    Descuento = CuotaConvenida = ValorDeclarado = Currency();
    Totales = qv::freight::TotalesGuia();
    MensajeErrores.clear();
}

bool TfrmCartaPorte::FolioEnRango() const {
    // Both ends belong to the range: with folios 100 to 200, numbers 100 and 200 pass and 201 does
    // not.
    return FolioInicial <= NumRemision && NumRemision <= FolioFinal;
}

void TfrmCartaPorte::btnLimpiarClick() {
    Limpiar();
    ui->edtNumRemision->setFocus();
}

void TfrmCartaPorte::BuscarCartaPorte(bool desdeSerie) {
    auto *u = ui.get();
    const QString serie = u->edtSerie->text().trimmed();
    // An empty number searches for nothing. Enter in the series then just moves on to the number,
    // and Enter in the number stays there.
    if (u->edtNumRemision->text().trimmed().isEmpty()) {
        if (desdeSerie) u->edtNumRemision->setFocus();
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumRemision, numero)) {
        u->edtNumRemision->setFocus();
        return;
    }
    // Only the customer remissions of this company.
    const int id = qv::freight::remisionCliente(dbmAdministrativo->IDEmpresa, serie, numero);
    if (id <= 0) {
        // A new document; the number typed is the one its save asks for.
        Limpiar();
        // Set after Limpiar, which has just put the proposed number in both the variable and the
        // edit.
        NumRemision = numero;
        u->edtNumRemision->setText(QString::number(numero));
        QWidget *foco = desdeSerie ? static_cast<QWidget *>(u->edtNumRemision) : u->dtpFecha;
        if (Disponible(foco)) foco->setFocus();
        return;
    }
    MostrarCartaPorte(id);
}

void TfrmCartaPorte::MostrarCartaPorte(int idRemision) {
    auto *u = ui.get();
    // Starts from a blank document, so a remission that is not found, or that has no transport
    // row, leaves no data of the one shown before.
    Limpiar();
    qv::db::Query r(func->Conexion(),
                    QStringLiteral("SELECT * FROM vista_remisiones_datos_principales WHERE idremision = :r"));
    r.bind(QStringLiteral("r"), idRemision);
    r.open();
    if (r.eof()) return;
    IDRemision = idRemision;
    NumRemision = EnteroDe(r, "numremision");
    u->edtSerie->setText(TextoDe(r, "prefijo").trimmed());
    u->edtNumRemision->setText(QString::number(NumRemision));
    u->btnEliminar->show();
    u->btnImprimir->show();
    u->edtEstadoRem->show();
    u->lbledtEstadoRem->show();
    u->btnVistaPrevia->hide();
    u->dtpFecha->setDateTime(r.field(QStringLiteral("fecharemision")).asDateTime());
    IDClientePaga = EnteroDe(r, "idcliente");
    RFCClientePaga = TextoDe(r, "rfccliente");
    // Only a cancelled state is shown under its own name; any other text, even an empty one,
    // appears as ACTIVO.
    const QString estado = TextoDe(r, "estadoremision").toUpper();
    u->edtEstadoRem->setText(estado == QStringLiteral("CANCELADO") || estado == QStringLiteral("CANCELADA")
                                 ? estado
                                 : QStringLiteral("ACTIVO"));
    u->edtCondPago->setText(TextoDe(r, "condpago"));
    u->edtLugarExp->setText(TextoDe(r, "lugarexp"));
    u->mmoObservaciones->setPlainText(TextoDe(r, "observaciones"));
    // The totals are copied from the stored row and shown directly. Calcular is not called, so a
    // later change in rates or rules does not alter what an old document displays.
    Descuento = ImporteDe(r, "importedescto");
    Totales.ImporteDescuento = Descuento;
    Totales.Subtotal = ImporteDe(r, "subtotal");
    Totales.IVA = ImporteDe(r, "iva");
    Totales.RetIVA = ImporteDe(r, "retiva");
    Totales.TotalPagar = ImporteDe(r, "totalpagar");
    Totales.TotalLetra = TextoDe(r, "totalpagarletra");
    u->edtDescuento->setText(qv::conMascara(Descuento));
    u->edtSubtotal->setText(qv::conMascara(Totales.Subtotal));
    u->edtIVA->setText(qv::conMascara(Totales.IVA));
    u->edtRetIVA->setText(qv::conMascara(Totales.RetIVA));
    u->edtTotal->setText(qv::conMascara(Totales.TotalPagar));
    u->mmoTotalLetra->setPlainText(Totales.TotalLetra);
    r.close();

    qv::db::Query t(func->Conexion(), QStringLiteral("SELECT * FROM vista_transportes WHERE idremision = :r"));
    t.bind(QStringLiteral("r"), idRemision);
    t.open();
    IDTransporte = t.eof() ? 0 : EnteroDe(t, "idtransporte");
    // Without a transport row the remission's folio, state and totals stay on screen, and the
    // route, parties, charges and packages remain blank.
    if (IDTransporte <= 0) return;
    // With these signals on, choosing a party would look up its present address and recompute the
    // totals over the stored ones. cbxRecoleccion and cbxEntrega are left unblocked because their
    // handlers are what sets IDRecoleccion and IDEntrega.
    const QSignalBlocker b1(u->cbxOrigen), b2(u->cbxDestino), b3(u->cbxNomRem), b4(u->cbxNomDest), b5(u->cbxTipoCobro);
    const auto selecciona = [](QComboBox *c, const qv::ui::Lista &ids, int id) {
        // Starts at 1 because entry 0 means no choice. An ID of 0, or one no longer in the list,
        // ends at index 0; the ID variables read above keep the stored value all the same.
        for (int i = 1; i < ids.count(); ++i)
            if (ids.item(i).trimmed().toInt() == id && id > 0) {
                c->setCurrentIndex(i);
                return;
            }
        c->setCurrentIndex(0);
    };
    IDOrigen = EnteroDe(t, "idorigen");
    IDDestino = EnteroDe(t, "iddestino");
    IDRemitente = EnteroDe(t, "idremitente");
    IDDestinatario = EnteroDe(t, "iddestinatario");
    selecciona(u->cbxOrigen, cbxIDOrigen, IDOrigen);
    selecciona(u->cbxDestino, cbxIDDestino, IDDestino);
    selecciona(u->cbxNomRem, cbxIDRem, IDRemitente);
    selecciona(u->cbxNomDest, cbxIDDest, IDDestinatario);
    selecciona(u->cbxRecoleccion, cbxIDRecoleccion, EnteroDe(t, "idrecoleccion"));
    selecciona(u->cbxEntrega, cbxIDEntrega, EnteroDe(t, "identrega"));
    selecciona(u->cbxTipoCobro, cbxIDTipoCobro, EnteroDe(t, "idtipocobro"));
    // Read from the row, since the blocked combo does not run cbxTipoCobroChange to fill the ID
    // and the two names.
    IDTipoCobro = EnteroDe(t, "idtipocobro");
    NomTipoCobro = TextoDe(t, "nomtipocobro");
    NomTipoCobroFijo = TextoDe(t, "nomtipocobrofijo");
    u->edtRFCRem->setText(TextoDe(t, "rfcrem"));
    u->edtRFCDest->setText(TextoDe(t, "rfcdest"));
    // The address comes from the transport row and not from the customer record that ParteElegida
    // queries.
    u->mmoDomRem->setPlainText(domicilioCP(TextoDe(t, "callerem"), TextoDe(t, "numextrem"), TextoDe(t, "numintrem"),
                                           TextoDe(t, "colrem"), EnteroDe(t, "cprem"), TextoDe(t, "cpremstr")));
    u->mmoDomDest->setPlainText(domicilioCP(TextoDe(t, "calledest"), TextoDe(t, "numextdest"), TextoDe(t, "numintdest"),
                                            TextoDe(t, "coldest"), EnteroDe(t, "cpdest"), TextoDe(t, "cpdeststr")));
    // What was saved is shown as it was: the rate, the charges and the notes.
    CuotaConvenida = ImporteDe(t, "cuotaconv");
    ValorDeclarado = ImporteDe(t, "valordec");
    u->edtCuota->setText(qv::conMascara(CuotaConvenida, 4));
    u->edtValorDec->setText(qv::conMascara(ValorDeclarado));
    Cargos.Flete = ImporteDe(t, "flete");
    Cargos.CargoSeguro = ImporteDe(t, "seguro");
    Cargos.CargoRecoleccion = ImporteDe(t, "recoleccion");
    Cargos.CargoEntrega = ImporteDe(t, "entrega");
    Cargos.ManiobrasCarga = ImporteDe(t, "maniobrasc");
    Cargos.ManiobrasDescarga = ImporteDe(t, "maniobrasd");
    // The view gives loading and unloading apart, while the calculation also uses their sum: 150
    // and 200 make 350. LeerImportes keeps the same relation.
    Cargos.CargoManiobras = Cargos.ManiobrasCarga + Cargos.ManiobrasDescarga;
    Cargos.CargoAutopistas = ImporteDe(t, "autopistas");
    Cargos.CargoLibramientos = ImporteDe(t, "libramientos");
    Cargos.CargoTransbordadores = ImporteDe(t, "transbordadores");
    Cargos.CargoOtros = ImporteDe(t, "otros");
    // Writes the charges alone; MuestraImportes would also replace the masked totals set above
    // with plain ones.
    MuestraCargos();
    u->edtCondujoDe->setText(TextoDe(t, "condujode"));
    u->edtCondujoA->setText(TextoDe(t, "condujoa"));
    u->edtConduciraDe->setText(TextoDe(t, "conducirade"));
    u->edtConduciraA->setText(TextoDe(t, "conduciraa"));
    t.close();

    auto *g = u->grdBultos;
    qv::db::Query d(
        func->Conexion(),
        QStringLiteral("SELECT numbulto, clase, descripcion, peso, volumen, pesoest "
                       "FROM \"transportes detalles\" WHERE idtransporte = :t ORDER BY idtransportedetalle"));
    d.bind(QStringLiteral("t"), IDTransporte);
    int fila = FilasFijasBultos;
    // The detail ID gives the order of the rows. When the packages outnumber the rows left by
    // Limpiar, the grid grows one row at a time.
    for (d.open(); !d.eof(); d.next(), ++fila) {
        if (fila >= g->rowCount()) FilaBultoNueva();
        g->setRow(fila, {TextoDe(d, "numbulto"), TextoDe(d, "clase"), TextoDe(d, "descripcion"),
                         generalCP(ImporteDe(d, "peso")), generalCP(ImporteDe(d, "volumen")),
                         generalCP(ImporteDe(d, "pesoest"))});
    }
}

// --- Route, parties and charges ----------------------------------------------

// The city chosen or typed (by name or key); a text that is none of the
// company's cities is -1, so that the save refuses it.
void TfrmCartaPorte::CiudadElegida(QComboBox *combo, const qv::ui::Lista &ids, const qv::ui::Lista &claves, int &id) {
    const QString texto = combo->currentText().trimmed();
    if (texto.isEmpty() || texto == SeleccioneCP) {
        id = 0;
        return;
    }
    // MatchFixedString compares the whole text without regard to case. The name is tried first and
    // the key after it, so a text that is both one city's name and another's key selects the name.
    int i = combo->findText(texto, Qt::MatchFixedString);
    if (i < 0)
        for (int k = 1; k < claves.count() && i < 0; ++k)
            if (claves.item(k).trimmed().compare(texto, Qt::CaseInsensitive) == 0) i = k;
    if (i < 0) {
        id = -1;
        return;
    }
    // An index that changes also puts the city's name in the edit, in place of a key typed there.
    // The blocker keeps the combo from signalling this as a new choice.
    if (combo->currentIndex() != i) {
        const QSignalBlocker b(combo);
        combo->setCurrentIndex(i);
    }
    id = i <= 0 ? 0 : ids.item(i).trimmed().toInt();
}

// Serves both parties: the flag picks the combo, its parallel lists, the fields to fill and, as an
// assignable conditional, the ID to set.
void TfrmCartaPorte::ParteElegida(bool remitente) {
    auto *u = ui.get();
    QComboBox *c = remitente ? u->cbxNomRem : u->cbxNomDest;
    const qv::ui::Lista &ids = remitente ? cbxIDRem : cbxIDDest;
    const qv::ui::Lista &rfcs = remitente ? cbxRFCRem : cbxRFCDest;
    QLineEdit *rfc = remitente ? u->edtRFCRem : u->edtRFCDest;
    QPlainTextEdit *dom = remitente ? u->mmoDomRem : u->mmoDomDest;
    const int i = c->currentIndex();
    const int id = i <= 0 ? 0 : ids.item(i).trimmed().toInt();
    (remitente ? IDRemitente : IDDestinatario) = id;
    // Emptied before the lookup, so going back to no choice, or a customer that is not found, does
    // not leave the last address on show.
    rfc->clear();
    dom->clear();
    if (id > 0) {
        rfc->setText(rfcs.item(i));
        qv::db::Query &q = qry->ClientesporID;
        q.close();
        q.bind(QStringLiteral("pIDCliente"), id);
        q.open();
        if (!q.eof())
            dom->setPlainText(domicilioCP(TextoDe(q, "domicilio"), TextoDe(q, "numexterior"), TextoDe(q, "numinterior"),
                                          TextoDe(q, "colonia"), EnteroDe(q, "codigopostal"),
                                          TextoDe(q, "codigopostalstr")));
        // Closed before DeterminarCliente, which binds and opens this same shared query for the
        // payer.
        q.close();
    }
    // Who pays follows the parties chosen.
    if (IDTipoCobro > 0) {
        // While this object lives Calcular shows no messages, as the user is choosing a party and
        // may not have typed the charges yet. It has to stay in scope until Calcular returns.
        const qv::LecturaTolerante tolerante;
        DeterminarCliente();
        Calcular();
    }
}

void TfrmCartaPorte::cbxTipoCobroChange() {
    const int i = ui->cbxTipoCobro->currentIndex();
    // Index 0 or none means no charge type, and ParteElegida then leaves the payer and the totals
    // alone.
    IDTipoCobro = i <= 0 ? 0 : cbxIDTipoCobro.item(i).trimmed().toInt();
    if (IDTipoCobro <= 0) {
        NomTipoCobro.clear();
        NomTipoCobroFijo.clear();
    } else {
        qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idtipocobro, nomtipocobro, nomtipocobrofijo "
                                                         "FROM vista_tipos_cobro WHERE idtipocobro = :t"));
        q.bind(QStringLiteral("t"), IDTipoCobro);
        q.open();
        if (q.eof()) {
            IDTipoCobro = 0;
        } else {
            NomTipoCobro = TextoDe(q, "nomtipocobro");
            NomTipoCobroFijo = TextoDe(q, "nomtipocobrofijo");
            // A type without a fixed code gets one from its name: POR COBRAR charges the addressee
            // (DES), any other name the sender (REM).
            if (NomTipoCobroFijo.trimmed().isEmpty())
                NomTipoCobroFijo = NomTipoCobro.trimmed().toUpper() == QStringLiteral("POR COBRAR")
                                       ? QStringLiteral("DES")
                                       : QStringLiteral("REM");
        }
    }
    const bool hayCliente = DeterminarCliente();
    // Warned only when a type is chosen, since without one there is no payer to expect. The
    // calculation still goes on.
    if (!hayCliente && IDTipoCobro > 0 && !cerrando_)
        qv::ui::message(QStringLiteral("Seleccione el remitente o el destinatario que paga la carta porte."));
    const qv::LecturaTolerante tolerante;
    Calcular();
}

bool TfrmCartaPorte::DeterminarCliente() {
    // Short and long codes are both accepted, in either case. The code decides the payer and the
    // name of the type decides the terms: a sender who pays under PAGADO is CONTADO, and the rest
    // are CRÉDITO.
    const QString f = NomTipoCobroFijo.trimmed().toUpper();
    if (f == QStringLiteral("DES") || f == QStringLiteral("DESTINATARIO")) {
        IDClientePaga = IDDestinatario;
        TipoPago = QStringLiteral("CRÉDITO");
    } else if (f == QStringLiteral("REM") || f == QStringLiteral("REMITENTE")) {
        IDClientePaga = IDRemitente;
        TipoPago = NomTipoCobro.trimmed().toUpper() == QStringLiteral("PAGADO") ? QStringLiteral("CONTADO")
                                                                                : QStringLiteral("CRÉDITO");
    }
    const Configuracion &c = ConfigTransportes;
    // Used when the charge type gave no customer. A party is taken only if its switch is on and
    // the other's is off; with both on or both off the choice would be ambiguous, so there is no
    // payer.
    if (IDClientePaga <= 0) {
        if (c.remitente && !c.destinatario && IDRemitente > 0) IDClientePaga = IDRemitente;
        if (c.destinatario && !c.remitente && IDDestinatario > 0) IDClientePaga = IDDestinatario;
    }
    // Cleared before the early return, so that Calcular does not apply the tax treatment of an
    // earlier payer's RFC.
    RFCClientePaga.clear();
    if (IDClientePaga <= 0) return false;
    qv::db::Query &q = qry->ClientesporID;
    q.close();
    q.bind(QStringLiteral("pIDCliente"), IDClientePaga);
    q.open();
    RFCClientePaga = TextoDe(q, "rfc");
    q.close();
    return true;
}

void TfrmCartaPorte::LeerImportes() {
    auto *u = ui.get();
    const Configuracion &c = ConfigTransportes;
    // A charge whose switch is off keeps the value already in Cargos; its read-only edit is not
    // parsed. A text that is no number throws, leaving the charges after it unread.
    if (c.modificaflete) Cargos.Flete = qv::ui::importeDe(u->edtFlete);
    if (c.modificaseguro) Cargos.CargoSeguro = qv::ui::importeDe(u->edtSeguro);
    if (c.modificarecoleccion) Cargos.CargoRecoleccion = qv::ui::importeDe(u->edtRecoleccion);
    if (c.modificaentrega) Cargos.CargoEntrega = qv::ui::importeDe(u->edtEntrega);
    if (c.modificamaniobras) {
        Cargos.ManiobrasCarga = qv::ui::importeDe(u->edtManiobraC);
        Cargos.ManiobrasDescarga = qv::ui::importeDe(u->edtManiobraD);
        // The sum is renewed here because the two parts are edited apart, and a stale sum would no
        // longer match them.
        Cargos.CargoManiobras = Cargos.ManiobrasCarga + Cargos.ManiobrasDescarga;
    }
    Cargos.CargoAutopistas = qv::ui::importeDe(u->edtAutopistas);
    Cargos.CargoLibramientos = qv::ui::importeDe(u->edtLibramientos);
    Cargos.CargoTransbordadores = qv::ui::importeDe(u->edtTransbordadores);
    Cargos.CargoOtros = qv::ui::importeDe(u->edtOtros);
}

void TfrmCartaPorte::Calcular() {
    auto *u = ui.get();
    // The discount and the subtotal are read from their edits here, but the charges come from
    // Cargos. Callers with newly typed charges must run LeerImportes first.
    Descuento = qv::ui::importeDe(u->edtDescuento);
    qv::freight::DatosTotalesGuia d;
    d.ImporteDescuento = Descuento;
    d.SubtotalTecleado = qv::ui::importeDe(u->edtSubtotal);
    d.PorcentajeIVAAnual = PorcentajeIVAAnual;
    d.RFCCliente = RFCClientePaga;
    // The person type is looked up only when there is a payer; with none the customer counts as
    // not Moral.
    d.ClienteMoral = IDClientePaga > 0 && func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDClientePaga) ==
                                              QStringLiteral("Moral");
    d.TipoMoneda = TipoMoneda;
    d.SimboloMoneda = func->SimboloMoneda(TipoMoneda);
    d.IVASobreSubtotal = true;
    Totales = qv::freight::CalculoGuia::CalculaTotales(Cargos, d);
    // The two notices do not stop the calculation: the totals are still stored and shown. They are
    // silent while a LecturaTolerante is alive, as when a party or the charge type changes.
    if (Totales.DescuentoMayorAlFlete && !qv::LecturaTolerante::activa())
        qv::ui::message(QStringLiteral("La cantidad del descuento debe ser menor o igual al flete, verifique"));
    if (Totales.IVASinCargos && !qv::LecturaTolerante::activa())
        qv::ui::message(QStringLiteral("No se generó cantidad en subtotal, verifique"));
    // The rate without decimals is the name of the subaccount, so a rate of 16 looks for 16 under
    // the IVA POR COBRAR account. It is found anew on each calculation because the rate can change
    // with the customer.
    IDCuentaIVA = func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, Totales.PorcentajeIVA.toString(0));
    MuestraImportes();
}

// The charges as captured (the freight before the discount).
void TfrmCartaPorte::MuestraCargos() {
    auto *u = ui.get();
    const std::pair<QLineEdit *, Currency> cargos[] = {{u->edtFlete, Cargos.Flete},
                                                       {u->edtSeguro, Cargos.CargoSeguro},
                                                       {u->edtRecoleccion, Cargos.CargoRecoleccion},
                                                       {u->edtEntrega, Cargos.CargoEntrega},
                                                       {u->edtManiobraC, Cargos.ManiobrasCarga},
                                                       {u->edtManiobraD, Cargos.ManiobrasDescarga},
                                                       {u->edtAutopistas, Cargos.CargoAutopistas},
                                                       {u->edtLibramientos, Cargos.CargoLibramientos},
                                                       {u->edtTransbordadores, Cargos.CargoTransbordadores},
                                                       {u->edtOtros, Cargos.CargoOtros}};
    // setText does not emit editingFinished, so rewriting the edits does not start another
    // calculation. The plain form without thousands separators is the one shown while charges are
    // being captured.
    for (auto [e, v] : cargos) e->setText(generalCP(v));
}

void TfrmCartaPorte::MuestraImportes() {
    auto *u = ui.get();
    // The charges are rewritten along with the totals, so after a calculation every edit shows the
    // value used and not the text as typed.
    MuestraCargos();
    const std::pair<QLineEdit *, Currency> totales[] = {{u->edtDescuento, Descuento},
                                                        {u->edtSubtotal, Totales.Subtotal},
                                                        {u->edtIVA, Totales.IVA},
                                                        {u->edtRetIVA, Totales.RetIVA},
                                                        {u->edtTotal, Totales.TotalPagar}};
    for (auto [e, v] : totales) e->setText(generalCP(v));
    u->mmoTotalLetra->setPlainText(Totales.TotalLetra);
}

void TfrmCartaPorte::btnCalcularClick() {
    // Same order as the Enter chain: the edits go into Cargos first, because Calcular shows Cargos
    // back in those edits.
    LeerImportes();
    Calcular();
}

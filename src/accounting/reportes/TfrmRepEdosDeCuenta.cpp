#include "accounting/reportes/TfrmRepEdosDeCuenta.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdosDeCuenta.h"

#include <QStandardItemModel>
#include <QTableView>

TfrmRepEdosDeCuenta *frmRepEdosDeCuenta = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdosDeCuenta, frmRepEdosDeCuenta)

// A statement tab: its grid's layout and the names its output takes.
struct TfrmRepEdosDeCuenta::Pestana {
    const char *tab, *caption, *rejilla;
    QList<Encabezado> grupos;  // row 2 of the grids with four heading rows
    QStringList columnas;
    QList<int> anchos;
    const char *prefijo, *tituloImpresion;
};

namespace {

enum { kNivelRol = Qt::UserRole + 1, kIdRol, kFijoRol };

const QString kTituloSoporte = QStringLiteral("SOPORTE DE ESTADOS DE CUENTA");

const QList<TfrmRepEdosDeCuenta::Pestana> &pestanas() {
    using P = TfrmRepEdosDeCuenta::Pestana;
    const QStringList deudores{"FECHA",     "CHEQUE No", "CARGO",      "FECHA", "REF.",
                               "NOMINA No", "PERIODO",   "FICHA DEP.", "ABONO", "SALDO"};
    const QList<int> anchosDeudores{80, 90, 90, 80, 90, 70, 180, 90, 90, 90};
    static const QList<P> lista{
        {"tbsDeudoresEmp",
         "DEUDORES EMPLEADOS",
         "grdDeudoresEmp",
         {},
         deudores,
         anchosDeudores,
         "EDO CTA DEUDORES EMPLEADOS ",
         "ESTADO DE CUENTA DE DEUDORES EMPLEADOS"},
        {"tbsDeudoresVar",
         "DEUDORES VARIOS",
         "grdDeudoresVar",
         {},
         deudores,
         anchosDeudores,
         "EDO CTA DEUDORES VARIOS ",
         "ESTADO DE CUENTA DE DEUDORES VARIOS"},
        {"tbsAntiProvBien",
         "ANTICIPO A PROVEEDORES",
         "grdAntiProvBien",
         {},
         {"FECHA", "CHEQUE No", "FACT No.", "ANTICIPO", "FECHA", "APLIC. A FACTS", "IMPORTE", "SALDO"},
         {80, 100, 100, 100, 80, 200, 100, 100},
         "EDO CTA ANTICIPO A PROVEEDORES DE BIENES ",
         "ESTADO DE CUENTA DE ANT. A PROVEEDORES DE BIENES"},
        {"tbsAcreedorDiverso",
         "ACREEDORES DIVERSOS",
         "grdAcreedorDiverso",
         {{2, 0, QStringLiteral("PRESTAMOS O PASIVOS POR PAGAR"), 1, 3},
          {2, 3, QStringLiteral("PASIVOS PAGADOS X PRESTAMOS O PASIVOS X PAGAR"), 1, 5}},
         {"FECHA", "CHEQUE No.", "LE PAGAMOS CARGO", "FECHA", "REFERENCIA", "CONCEPTO", "LE DEBEMOS ABONO", "SALDO"},
         {100, 100, 100, 100, 100, 180, 100, 100},
         "EDO CTA ACREEDORES DIVERSOS ",
         "EDO CTA ACREEDORES DIVERSOS"},
    };
    return lista;
}

}  // namespace

TfrmRepEdosDeCuenta::TfrmRepEdosDeCuenta(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepEdosDeCuenta>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Arbol = new QStandardItemModel(this);
    u->trvCuentas->setModel(Arbol);
    u->trvCuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(Arbol, &QStandardItemModel::itemChanged, this, [this](QStandardItem *i) { CambiaMarcaNodo(i); });
    connect(u->trvCuentas, &QTreeView::clicked, this, [u] { u->btnExtender->click(); });
    connect(u->btnExtender, &QPushButton::clicked, this, [u] { u->trvCuentas->setFixedHeight(529); });
    connect(u->btnColapsar, &QPushButton::clicked, this, [u] { u->trvCuentas->setFixedHeight(89); });
    connect(u->chkSelectTodos, &QCheckBox::clicked, this, [this] { chkSelectTodosClick(); });
    connect(u->rbtALaFecha, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->rbtPorPeriodo, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    qv::ui::onEnter(u->edtFecha, [this, u] {
        edtFechaExit();
        u->btnEjecutar->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMesIni->setFocus(); });
    qv::ui::onEnter(u->edtMesIni, [u] { u->edtMesFin->setFocus(); });
    qv::ui::onEnter(u->edtMesFin, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnSalirClick);
    FormCreate();
}

TfrmRepEdosDeCuenta::~TfrmRepEdosDeCuenta() = default;

void TfrmRepEdosDeCuenta::FormCreate() {
    const QDate hoy = Hoy();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMesIni->setText(QString::number(hoy.month()));
    ui->edtMesFin->setText(QString::number(hoy.month()));
    Ejercicio = hoy.year();
    MesInicial = MesFinal = hoy.month();
    FilasCorte = {0};
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    for (const Pestana &p : pestanas()) {
        auto *grid = new QTableView;
        grid->setObjectName(QString::fromLatin1(p.rejilla));
        const qv::soporte::Familia *f = qv::soporte::familiaDeRejilla(QString::fromLatin1(p.rejilla));
        const int filaTitulos = f->filasEncabezado - 1;
        QList<Encabezado> encabezados = p.grupos;
        for (int c = 0; c < p.columnas.size(); ++c) encabezados << Encabezado{filaTitulos, c, p.columnas[c]};
        ModeloRejilla *m = PreparaRejilla(grid, f->columnas, f->filasEncabezado, NombreEmpresa.toUpper(),
                                          QString::fromUtf8(f->titulo), encabezados, p.anchos);
        for (int c : {f->colIzquierda, f->colDerecha, f->colSaldo}) m->alineacion.insert(c, Qt::AlignRight);
        connect(grid, &QTableView::clicked, this, [this] { ui->btnColapsar->click(); });
        ui->PageControl->addTab(grid, QString::fromUtf8(p.caption));
        rejillas_ << grid;
    }
}

QTableView *TfrmRepEdosDeCuenta::Rejilla(const QString &nombre) const {
    for (QTableView *g : rejillas_)
        if (g->objectName() == nombre) return g;
    return nullptr;
}

void TfrmRepEdosDeCuenta::FormShow() {
    LimpiaPantalla();
    ui->btnEjecutar->setFocus();
}

void TfrmRepEdosDeCuenta::LimpiaPantalla() {
    ui->rbtALaFecha->setChecked(true);
    rgpTipoPeriodoClick();
    const QDate hoy = Hoy();
    FechaCorte = hoy;
    ui->edtFecha->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMesIni->setText(QString::number(hoy.month()));
    ui->edtMesFin->setText(QString::number(hoy.month()));
    for (int i = 0; i < ui->PageControl->count(); ++i) ui->PageControl->setTabVisible(i, false);
    for (QTableView *g : rejillas_) DejaRenglonVacio(g);
    LlenaArbolCuentas();
}

void TfrmRepEdosDeCuenta::LlenaArbolCuentas() {
    const QSignalBlocker bloqueo(Arbol);
    Arbol->clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcuentacontable, nivelcuenta, nomcuentacontable, nomcuentafijo "
                                   "FROM vista_cuentas_contables WHERE esfiscal = 1 AND idempresa = :e "
                                   "ORDER BY posicionctatitulo, posicionctamayor, esctamayor DESC, posicion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    QStandardItem *titulo = nullptr, *mayor = nullptr;
    for (q.open(); !q.eof(); q.next()) {
        const int nivel = q.field(QStringLiteral("nivelcuenta")).asInteger();
        auto *nodo = new QStandardItem(q.field(QStringLiteral("nomcuentacontable")).asString());
        nodo->setData(nivel, kNivelRol);
        nodo->setData(q.field(QStringLiteral("idcuentacontable")).asInteger(), kIdRol);
        nodo->setData(q.field(QStringLiteral("nomcuentafijo")).asString(), kFijoRol);
        nodo->setCheckable(true);
        nodo->setCheckState(Qt::Unchecked);
        if (nivel < 2) {
            QFont negrita = nodo->font();
            negrita.setBold(true);
            nodo->setFont(negrita);
            nodo->setForeground(QColor(Qt::darkBlue));
        }
        if (nivel == 0) {
            Arbol->appendRow(nodo);
            titulo = nodo;
            mayor = nullptr;
        } else if (nivel == 1 && titulo) {
            titulo->appendRow(nodo);
            mayor = nodo;
        } else if (nivel == 2 && mayor) {
            mayor->appendRow(nodo);
        } else {
            delete nodo;
        }
    }
    ui->trvCuentas->expandAll();
}

void TfrmRepEdosDeCuenta::CambiaMarcaNodo(QStandardItem *nodo) {
    // A major account carries its subaccounts with it.
    if (!nodo || nodo->data(kNivelRol).toInt() != 1) return;
    const QSignalBlocker bloqueo(Arbol);
    for (int r = 0; r < nodo->rowCount(); ++r) nodo->child(r)->setCheckState(nodo->checkState());
    ui->trvCuentas->viewport()->update();
}

void TfrmRepEdosDeCuenta::chkSelectTodosClick() {
    const Qt::CheckState estado = ui->chkSelectTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    const QSignalBlocker bloqueo(Arbol);
    const std::function<void(QStandardItem *)> marca = [&](QStandardItem *n) {
        n->setCheckState(estado);
        for (int r = 0; r < n->rowCount(); ++r) marca(n->child(r));
    };
    for (int r = 0; r < Arbol->rowCount(); ++r) marca(Arbol->item(r));
    ui->trvCuentas->viewport()->update();
}

void TfrmRepEdosDeCuenta::rgpTipoPeriodoClick() {
    const bool porPeriodo = ui->rbtPorPeriodo->isChecked();
    ui->pnlFecha->setVisible(!porPeriodo);
    ui->pnlPeriodo->setVisible(porPeriodo);
}

void TfrmRepEdosDeCuenta::edtFechaExit() {
    FechaCorte = FechaDeCampo(ui->edtFecha);
}

void TfrmRepEdosDeCuenta::btnEjecutarClick() {
    for (int i = 0; i < ui->PageControl->count(); ++i) ui->PageControl->setTabVisible(i, false);
    ui->btnColapsar->click();
    TipoPeriodo = ui->rbtPorPeriodo->isChecked() ? ui->rbtPorPeriodo->text() : ui->rbtALaFecha->text();
    if (TipoPeriodo.trimmed().toUpper() == QLatin1String("A LA FECHA")) {
        edtFechaExit();
        if (!FechaCorte.isValid() || FechaCorte.year() <= 1900) {
            qv::ui::message(QStringLiteral("Seleccione una fecha válida para el reporte"));
            return;
        }
        TextoPeriodo = QStringLiteral(" AL %1 DE %2 DE %3")
                           .arg(FechaCorte.toString(QStringLiteral("dd")), NombreMesMayus(FechaCorte.month()))
                           .arg(FechaCorte.year());
    } else {
        if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMesIni, MesInicial) ||
            !LeeEntero(ui->edtMesFin, MesFinal))
            return;
        if (Ejercicio <= 1900) {
            qv::ui::message(QStringLiteral("Seleccione una ejercicio válido para el reporte"));
            return;
        }
        // A start after the end passes and selects nothing; a month outside
        // 1-12 never makes a date.
        if (MesInicial <= 0 || MesFinal > 12 || MesInicial > 12 || MesFinal <= 0) {
            qv::ui::message(QStringLiteral("Seleccione un rango de meses válido para el reporte"));
            return;
        }
        TextoPeriodo = QStringLiteral(" DE %1 %2 A %3 %4")
                           .arg(func->NombreMesCorto(MesInicial).toUpper())
                           .arg(Ejercicio)
                           .arg(func->NombreMesCorto(MesFinal).toUpper())
                           .arg(Ejercicio);
    }
    // One statement per major account with a tick on it or on any of its
    // subaccounts: its ticked subaccounts, or the major itself alone.
    QString ultimaLista;
    for (int t = 0; t < Arbol->rowCount(); ++t) {
        QStandardItem *titulo = Arbol->item(t);
        for (int r = 0; r < titulo->rowCount(); ++r) {
            QStandardItem *mayor = titulo->child(r);
            QStringList nombres;
            for (int s = 0; s < mayor->rowCount(); ++s)
                if (mayor->child(s)->checkState() == Qt::Checked) nombres << mayor->child(s)->text();
            if (nombres.isEmpty() && mayor->checkState() != Qt::Checked) continue;
            if (nombres.isEmpty()) nombres << mayor->text();
            QStringList citadas;
            for (const QString &n : nombres) citadas << u'\'' + QString(n).replace(u'\'', QLatin1String("''")) + u'\'';
            ultimaLista = citadas.join(QStringLiteral(", "));
            ArmaEstadoCuenta(mayor->text(), nombres, mayor->data(kIdRol).toInt());
        }
    }
    ui->mmoNodosSel->setPlainText(ultimaLista);
}

void TfrmRepEdosDeCuenta::ArmaEstadoCuenta(const QString &nombreMayor, const QStringList &subcuentas, int idMayor) {
    if (subcuentas.isEmpty()) return;
    // Under the tax majors the subaccount's fixed name chooses the family.
    QString fijo;
    const auto nodos = Arbol->match(Arbol->index(0, 0), kIdRol, idMayor, 1, Qt::MatchRecursive);
    if (!nodos.isEmpty())
        if (QStandardItem *mayor = Arbol->itemFromIndex(nodos.first()))
            for (int s = 0; s < mayor->rowCount(); ++s)
                if (mayor->child(s)->text() == subcuentas.last()) fijo = mayor->child(s)->data(kFijoRol).toString();
    const qv::soporte::Familia *f = qv::soporte::familiaDe(nombreMayor, fijo);
    QTableView *grid = f ? Rejilla(QString::fromLatin1(f->nombre)) : nullptr;
    if (!grid) return;
    qv::soporte::Periodo p;
    p.porPeriodo = TipoPeriodo.trimmed().toUpper() == QLatin1String("POR PERIODO");
    p.fechaCorte = FechaCorte;
    p.ejercicio = Ejercicio;
    p.mesIni = MesInicial;
    p.mesFin = MesFinal;
    QString consulta;
    const qv::soporte::Estado e = qv::soporte::arma(
        *f, qv::soporte::leeMovimientos(dbmAdministrativo->cnnAdministrativo, *f, idMayor, subcuentas, p, &consulta));
    ui->mmoConsulta->setPlainText(consulta);
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(grid), true);
    QuitaRenglones(grid);
    PonTitulo(grid, QString::fromUtf8(f->titulo) + TextoPeriodo);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    for (const qv::soporte::Renglon &r : e.renglones) {
        const int fila = m->agregaFila();
        for (int c = 0; c < r.celdas.size(); ++c)
            if (!r.celdas[c].isEmpty()) m->ponCelda(c, fila, r.celdas[c]);
        if (r.negrita || r.subrayado) m->ponNegrita(fila, r.negrita, r.subrayado);
    }
    while (m->rowCount() < 5) m->agregaFila();
    m->termina();
    for (int i = 0; i < int(e.renglones.size()); ++i) {
        const qv::soporte::Renglon &r = e.renglones[size_t(i)];
        if (r.unirDesde >= 0) UneCeldas(grid, f->filasEncabezado + i, r.unirDesde, r.unirHasta - r.unirDesde + 1);
    }
    if (qstrcmp(f->nombre, "grdCreditos") == 0) FilasCorte = QList<int>{0} + e.filasCorte;
}

const TfrmRepEdosDeCuenta::Pestana *TfrmRepEdosDeCuenta::PestanaActiva() const {
    const int i = ui->PageControl->currentIndex();
    return i >= 0 && i < pestanas().size() ? &pestanas()[i] : nullptr;
}

void TfrmRepEdosDeCuenta::btnCancelarClick() {
    LimpiaPantalla();
    ui->btnEjecutar->setFocus();
}

void TfrmRepEdosDeCuenta::btnEnviarXLSClick() {
    const Pestana *p = PestanaActiva();
    if (!p) return;
    if (TipoPeriodo.trimmed().toUpper() == QLatin1String("A LA FECHA")) edtFechaExit();
    const qv::soporte::Familia *f = qv::soporte::familiaDeRejilla(QString::fromLatin1(p->rejilla));
    ExportaExcel(Rejilla(QString::fromLatin1(p->rejilla)), QString::fromUtf8(p->prefijo) + TextoPeriodo.mid(1),
                 {f->colIzquierda, f->colDerecha, f->colSaldo});
}

void TfrmRepEdosDeCuenta::btnVistaPreviaClick() {
    if (const Pestana *p = PestanaActiva())
        VistaPrevia(Rejilla(QString::fromLatin1(p->rejilla)), {QString::fromUtf8(p->tituloImpresion)});
}

void TfrmRepEdosDeCuenta::btnImprimirClick() {
    if (const Pestana *p = PestanaActiva())
        Imprime(Rejilla(QString::fromLatin1(p->rejilla)), {QString::fromUtf8(p->tituloImpresion)});
}

void TfrmRepEdosDeCuenta::btnSalirClick() {
    close();
}

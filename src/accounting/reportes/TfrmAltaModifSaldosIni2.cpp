/*
 * Loads the opening balances of one period into a grid, lets the user change them and writes them
 * back. The load fills the rows from a single query, notes in grupos_ which rows are group
 * headings and gathers the sums as it goes. After that the grid's cells are the only copy of the
 * amounts: an edit recalculates its row, then its group, then the totals, each step reading the
 * cells the one before wrote. The save reads the cells again and replaces the stored period inside
 * a transaction. Hidden columns carry the account id and nature that editing and saving depend on.
 */
#include "accounting/reportes/TfrmAltaModifSaldosIni2.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaModifSaldosIni2.h"

#include <QAbstractItemView>
#include <QTableView>

TfrmAltaModifSaldosIni2 *frmAltaModifSaldosIni2 = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaModifSaldosIni2, frmAltaModifSaldosIni2)

using qv::Currency;
using VentanaSaldosIni = TfrmAltaModifSaldosIni2;

// setupUi must come first, as it creates the widgets connected below, and FormCreate last, as it
// configures the grid among them.
TfrmAltaModifSaldosIni2::TfrmAltaModifSaldosIni2(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmAltaModifSaldosIni2>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    // editingFinished also comes when the field loses focus, so the month is read even if the user
    // leaves it without pressing Enter.
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    qv::ui::onEnter(u->edtMes, [this] { edtMesKeyPress(); });
    qv::ui::onEnter(u->edtNomMes, [this] { edtNomMesKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaSaldosIni::btnEjecutarClick);
    connect(u->btnGuardar, &QPushButton::clicked, this, &VentanaSaldosIni::btnGuardarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaSaldosIni::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaSaldosIni::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaSaldosIni::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaSaldosIni::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaSaldosIni::btnSalirClick);
    connect(u->btnExpand, &QPushButton::clicked, this, &VentanaSaldosIni::btnExpandClick);
    connect(u->btnContract, &QPushButton::clicked, this, &VentanaSaldosIni::btnContractClick);
    // This pair of buttons shares the handlers of btnExpand and btnContract, so both pairs do the
    // same.
    connect(u->btnDesagrupar, &QPushButton::clicked, this, &VentanaSaldosIni::btnExpandClick);
    connect(u->btnAgrupar, &QPushButton::clicked, this, &VentanaSaldosIni::btnContractClick);
    // A click on a major account's row opens or closes its subaccounts.
    connect(u->grdSaldosIni, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { CambiaGrupo(i.row()); });
    FormCreate();
}

// Defaulted here and not in the header, where the Ui class is only forward-declared: unique_ptr
// needs the complete type to delete it.
TfrmAltaModifSaldosIni2::~TfrmAltaModifSaldosIni2() = default;

void TfrmAltaModifSaldosIni2::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    // One title per value of Columna, in the same order. A column added to the enum needs its
    // title at the same place here, since the loop below indexes this list up to cColumnas.
    const QStringList titulos{QString(),
                              QStringLiteral("NOMBRE"),
                              QStringLiteral("Deudor"),
                              QStringLiteral("Acreedor"),
                              QStringLiteral("Deudor"),
                              QStringLiteral("Acreedor"),
                              QStringLiteral("Identif."),
                              QStringLiteral("No Identif."),
                              QStringLiteral("Deudor"),
                              QStringLiteral("Acreedor"),
                              QStringLiteral("IDCUENTACONTABLE"),
                              QStringLiteral("ESCTAMAYOR"),
                              QStringLiteral("POSICIONCTA"),
                              QStringLiteral("NOMCUENTA"),
                              QStringLiteral("POSICIONCTAMAYOR"),
                              QStringLiteral("NOMCUENTAMAYOR"),
                              QStringLiteral("IDCTAMAYOR"),
                              QStringLiteral("NATURALEZA"),
                              QStringLiteral("NOMCTAMAYORFIJO"),
                              QStringLiteral("NOMSUBCTAMAYORFIJO"),
                              QStringLiteral("MAYOR")};
    // The upper heading row names pairs of columns and the lower one each single column, which is
    // why "Deudor" and "Acreedor" appear three times in titulos.
    QList<Encabezado> encabezados{{0, cDeudorBal, QStringLiteral("BALANZA COMPROBACION"), 1, 2},
                                  {0, cDeudorGen, QStringLiteral("BALANZA GENERADA "), 1, 2},
                                  {0, cIdentif, QStringLiteral("Total Saldos Deudores"), 1, 2},
                                  {0, cDeudorFin, QStringLiteral("Saldos Finales"), 1, 2}};
    for (int c = 0; c < cColumnas; ++c) encabezados << Encabezado{1, c, titulos[c]};
    QList<int> anchos{50, 230};
    for (int c = cDeudorBal; c < cColumnas; ++c) anchos << 85;
    ModeloRejilla *m = PreparaRejilla(ui->grdSaldosIni, cColumnas, kFijas, QString(), QString(), encabezados, anchos);
    for (int c = cDeudorBal; c <= cAcreedorFin; ++c) m->alineacion.insert(c, Qt::AlignRight);
    // These columns are out of sight but not spare: the nature decides which cell can be edited,
    // and the account id decides which rows are saved.
    for (int c = cIDCuentaContable; c < cColumnas; ++c) ui->grdSaldosIni->setColumnHidden(c, true);
    for (int f = 0; f < kFijas; ++f) ui->grdSaldosIni->setRowHeight(f, 32);
    // The model passes column before row, while grdSaldosIniCanEditCell takes row before column,
    // so the arguments are swapped here.
    m->editable = [this](int col, int fila) { return grdSaldosIniCanEditCell(fila, col); };
    m->editado = [this](int col, int fila, const QString &texto) { return grdSaldosIniEditCellDone(col, fila, texto); };
    // Editing waits for a double click because a single click already opens and closes groups.
    ui->grdSaldosIni->setEditTriggers(QAbstractItemView::DoubleClicked);
}

void TfrmAltaModifSaldosIni2::FormShow() {
    ui->edtEjercicio->setFocus();
}

void TfrmAltaModifSaldosIni2::edtEjercicioKeyPress() {
    EjercicioValidadoEnter(ui->edtEjercicio, ui->edtMes);
}

void TfrmAltaModifSaldosIni2::edtMesExit() {
    LeeMes(ui->edtMes, ui->edtNomMes);
}

void TfrmAltaModifSaldosIni2::edtMesKeyPress() {
    if (LeeMes(ui->edtMes, ui->edtNomMes)) ui->edtNomMes->setFocus();
}

// Last step of the keyboard path: Enter here starts the load, provided the month can still be read
// from its field.
void TfrmAltaModifSaldosIni2::edtNomMesKeyPress() {
    if (LeeMes(ui->edtMes, nullptr)) btnEjecutarClick();
}

// Old rows go before anything is validated, so a rejected year or month leaves no amounts of
// another period on screen. grupos_ is emptied with them, since it holds row numbers that mean
// nothing once the rows are gone.
void TfrmAltaModifSaldosIni2::btnEjecutarClick() {
    QuitaRenglones(ui->grdSaldosIni);
    grupos_.clear();
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    if (!func->ValidaEjercicio(Ejercicio)) {
        qv::ui::message(func->MensajeError);
        ui->edtEjercicio->setFocus();
        return;
    }
    if (!LeeEntero(ui->edtMes, Mes)) return;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    if (!PeriodoValido(true)) return;
    auto &cnn = dbmAdministrativo->cnnAdministrativo;
    // Loading only reads: the period's record is made by the save, which
    // replaces it whole anyway.
    IDSaldoInicial = 0;
    ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    m->inicia();
    {
        // The current company's accounts only (the firm's file may hold
        // several companies' charts, and a balance belongs to one of them),
        // each with the period's stored balance (the branch's own record
        // first) in the same read.  An account with more than one stored
        // line shows the last one written.  The chart and its major
        // accounts are read from the table itself: the accounts view joins
        // a dozen tables this grid never shows, and PostgreSQL plans them
        // all again at every run.
        qv::db::Query q(
            cnn,
            QStringLiteral(
                "SELECT c.idcuentacontable, c.posicion, c.numcuentacontable, c.nomcuentacontable, c.nomcuentafijo, "
                "c.naturaleza, c.esctamayor, c.idctamayor, COALESCE(m.posicion, 0) AS posicionctamayor, "
                "COALESCE(m.numcuentacontable, '') AS numctamayor, COALESCE(m.nomcuentacontable, '') AS nomctamayor, "
                "COALESCE(m.nomcuentafijo, '') AS nomctamayorfijo, s.idsaldoinicial, d.cargobal, d.abonobal "
                "FROM \"catalogo cuentas contables\" c "
                "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor "
                "LEFT JOIN (SELECT idsaldoinicial FROM \"saldos iniciales\" WHERE idempresa = :e "
                "AND ejercicio = :y AND mes = :m "
                "ORDER BY CASE WHEN idsucursal = :s THEN 0 ELSE 1 END, idsaldoinicial LIMIT 1) s ON 1 = 1 "
                "LEFT JOIN \"saldos iniciales detalles\" d "
                "ON d.idcuentacontable = c.idcuentacontable AND d.idsaldoinicial = s.idsaldoinicial "
                "WHERE c.idempresa = :e AND c.tipocuenta IN ('Balance', 'Capital', 'Capital Contable') "
                "AND c.esctatitulo = 0 AND c.esctamayor = 0 "
                "ORDER BY posicionctamayor, c.nomcuentacontable, c.idcuentacontable, d.idsaldoinicialdet"));
        // The subquery s gives at most one balance record and is joined on 1 = 1, so all accounts
        // see the same one. The left joins keep accounts without a stored line in the list; they
        // come out with null amounts and can then be filled in.
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("y"), Ejercicio);
        q.bind(QStringLiteral("m"), Mes).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        // Every account of the chart is read to the end: in one piece.
        q.setFetchWhole(true);
        q.open();
        // Columns by position: 5,000 accounts times a dozen cells.
        const auto col = [&q](const char *n) { return q.fieldIndex(QString::fromLatin1(n)); };
        const int iId = col("idcuentacontable"), iPos = col("posicion"), iNum = col("numcuentacontable"),
                  iNom = col("nomcuentacontable"), iFijo = col("nomcuentafijo"), iNat = col("naturaleza"),
                  iEsMayor = col("esctamayor"), iMayor = col("idctamayor"), iPosMayor = col("posicionctamayor"),
                  iNumMayor = col("numctamayor"), iNomMayor = col("nomctamayor"), iMayorFijo = col("nomctamayorfijo"),
                  iSaldo = col("idsaldoinicial"), iCargo = col("cargobal"), iAbono = col("abonobal");
        const auto txt = [&q](int i) { return q.value(i).toString(); };
        // The record id is the same on every line, so the first is enough. With no stored balance
        // for the period the column is null.
        if (!q.eof()) IDSaldoInicial = q.value(iSaldo).toInt();
        // -1 in r means that no account row has been placed yet, and cierraFila relies on it.
        int mayorAnterior = -1, cuentaAnterior = -1, r = -1;
        // The sums of the group and of the grid are kept as the rows are
        // placed, from the amounts as their cells show them, instead of
        // reading 30,000 cells back afterwards.  A row's amounts count once
        // it is complete (a later stored line of its account replaces them).
        Sumas grupo, total;
        // Amounts of the account row being filled, held back until cierraFila adds them. A second
        // stored line of the same account overwrites them: 100 followed by 80 counts as 80, not
        // 180.
        qint64 filaCargo = 0, filaAbono = 0;
        bool filaDeudora = true;
        int grupoActual = -1;
        // Adds the finished row to its group and to the grid, then zeroes the amounts, so a
        // following account without a balance adds nothing. Before the first account there is no
        // row to close.
        const auto cierraFila = [&] {
            if (r < 0) return;
            grupo.suma(filaDeudora, filaCargo, filaAbono);
            total.suma(filaDeudora, filaCargo, filaAbono);
            filaCargo = filaAbono = 0;
        };
        // Writes the sums into the heading row placed before its subaccounts, then starts again
        // from zero for the next group.
        const auto cierraGrupo = [&] {
            if (grupoActual >= 0) PonSumasGrupo(grupoActual, grupo);
            grupo = {};
        };
        // What every subaccount of a major account repeats is read once per
        // major account and shared.
        QString idMayorTexto, posMayor, nomMayor, mayorFijo, naturaleza;
        for (; !q.eof(); q.next()) {
            const int id = q.value(iId).toInt();
            // An account with several stored lines comes several times in a row. Only the first
            // makes a grid row; the others fall through and rewrite the amounts of row r.
            if (id != cuentaAnterior) {
                cuentaAnterior = id;
                const int idMayor = q.value(iMayor).toInt();
                // The previous row must be closed before its group is: the other way round, its
                // amounts would land in the next group's sums.
                cierraFila();
                // The test on grupos_ makes the first account open a group whatever its idctamayor
                // is, even if it equals the starting -1. The query's order by posicionctamayor
                // brings the subaccounts of a major account together.
                if (idMayor != mayorAnterior || grupos_.isEmpty()) {
                    cierraGrupo();
                    mayorAnterior = idMayor;
                    idMayorTexto = QString::number(idMayor);
                    posMayor = txt(iPosMayor);
                    nomMayor = txt(iNomMayor);
                    mayorFijo = txt(iMayorFijo);
                    const int g = m->agregaFila();
                    m->ponCelda(cVacia, g, txt(iNumMayor) + u' ' + nomMayor);
                    m->ponNegrita(g);
                    // Rows are only appended, so the numbers go in ascending, as the binary
                    // searches of EsGrupo and GrupoDe require.
                    grupos_ << g;
                    grupoActual = g;
                }
                // The nature belongs to the account, not to its major account, so it is read each
                // time. When the text is equal the earlier string is kept, and the cells go on
                // sharing its data.
                if (const QString n = txt(iNat); n != naturaleza) naturaleza = n;
                r = m->agregaFila();
                const QString nombre = txt(iNom);
                m->ponCelda(cNombre, r, txt(iNum) + u' ' + nombre);
                m->ponCelda(cIDCuentaContable, r, QString::number(id));
                // The save compares this cell with "1", so the two texts must stay in step.
                m->ponCelda(cEsCtaMayor, r, q.value(iEsMayor).toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
                m->ponCelda(cPosicionCta, r, txt(iPos));
                m->ponCelda(cNomCuenta, r, nombre);
                m->ponCelda(cPosicionCtaMayor, r, posMayor);
                m->ponCelda(cNomCuentaMayor, r, nomMayor);
                m->ponCelda(cIDCtaMayor, r, idMayorTexto);
                m->ponCelda(cNaturaleza, r, naturaleza);
                m->ponCelda(cNomCtaMayorFijo, r, mayorFijo);
                m->ponCelda(cNomSubCtaMayorFijo, r, txt(iFijo));
            }
            const qint64 cargo = q.value(iCargo).toLongLong();
            const qint64 abono = q.value(iAbono).toLongLong();
            // An account with nothing stored keeps its amount cells blank. A stored line with no
            // positive amount is passed over too, leaving whatever an earlier line of the account
            // put there.
            if (cargo <= 0 && abono <= 0) continue;
            const QString textoCargo = cargo > 0 ? Importe(cargo) : QString();
            const QString textoAbono = abono > 0 ? Importe(abono) : QString();
            // Both cells are written even when one text is empty, so that a later line clears what
            // an earlier one left on the other side.
            m->ponCelda(cDeudorBal, r, textoCargo);
            m->ponCelda(cAcreedorBal, r, textoAbono);
            // Nothing is typed yet in the general columns: what is not
            // identified is the whole balance on the nature's side.
            const bool deudora = EsDeudora(naturaleza);
            filaDeudora = deudora;
            // Rounded to two decimals so that these sums match the ones SumaGrupo and SumaTotales
            // get later by reading the cells; otherwise the totals could shift at the first edit.
            filaCargo = cargo > 0 ? Currency::fromRaw(cargo).rounded(2).raw() : 0;
            filaAbono = abono > 0 ? Currency::fromRaw(abono).rounded(2).raw() : 0;
            m->ponCelda(cIdentif, r, QString());
            // A DEUDORA account with a stored cargobal of 1,000 shows 1,000 under "Deudor", "No
            // Identif." and the final "Deudor", and leaves the final "Acreedor" blank.
            m->ponCelda(cNoIdentif, r, deudora ? textoCargo : textoAbono);
            m->ponCelda(cDeudorFin, r, deudora ? textoCargo : QString());
            m->ponCelda(cAcreedorFin, r, deudora ? QString() : textoAbono);
        }
        // The loop closes a row or group only when the next one begins, so the last of each is
        // closed here, before the totals are used.
        cierraFila();
        cierraGrupo();
        // The totals follow the grid from the load on, closed groups included.
        PonTotales(total.finDeudor, total.finAcreedor);
    }
    // With no accounts the grid still gets one blank row. Its empty id cell keeps it from being
    // edited or saved.
    if (m->rowCount() == kFijas) m->agregaFila();
    m->termina();
    // Merged only after termina, once the view has the rows. Each heading takes the place of
    // cVacia and cNombre, as its text is wider than the first column.
    for (int g : std::as_const(grupos_)) UneCeldas(ui->grdSaldosIni, g, cVacia, 2);
    AbreGrupos(false);
}

// Case and outer spaces do not count. Any other text, an empty one included, is treated as a
// creditor nature.
bool TfrmAltaModifSaldosIni2::EsDeudora(const QString &naturaleza) {
    return naturaleza.trimmed().compare(QLatin1String("DEUDORA"), Qt::CaseInsensitive) == 0;
}

// Only the side of the account's nature is used; the other pair of amounts is ignored. The final
// amount is the larger of the two sides given: with d = 1,000 and gd = 300, 300 is identified, 700
// is not and the final is 1,000. With gd = 1,200 nothing is left unidentified and the final is
// 1,200.
TfrmAltaModifSaldosIni2::Derivado TfrmAltaModifSaldosIni2::Derivados(const QString &naturaleza, qint64 d, qint64 a,
                                                                     qint64 gd, qint64 ga) {
    Derivado r;
    if (EsDeudora(naturaleza)) {
        r.identif = gd;
        r.noIdentif = d > gd ? d - gd : 0;
        r.finDeudor = gd + r.noIdentif;
    } else {
        r.identif = ga;
        r.noIdentif = a > ga ? a - ga : 0;
        r.finAcreedor = ga + r.noIdentif;
    }
    return r;
}

void TfrmAltaModifSaldosIni2::PonDerivados(int fila, const Derivado &x) {
    ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    // Zero is written as an empty text, which also wipes the final column of the opposite side.
    const auto pon = [&](int c, qint64 v) { m->ponCelda(c, fila, v != 0 ? Importe(v) : QString()); };
    pon(cIdentif, x.identif);
    pon(cNoIdentif, x.noIdentif);
    pon(cDeudorFin, x.finDeudor);
    pon(cAcreedorFin, x.finAcreedor);
}

// Takes its input from the cells, so a new amount must be in the grid before the call. Nonzero
// balance amounts are written back in the common format; zero ones are left as they are.
void TfrmAltaModifSaldosIni2::CalculaRenglon(int fila) {
    ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    const auto v = [&](int c) { return ImporteDeCelda(m->celda(c, fila)); };
    const qint64 d = v(cDeudorBal), a = v(cAcreedorBal), gd = v(cDeudorGen), ga = v(cAcreedorGen);
    if (d != 0) m->ponCelda(cDeudorBal, fila, Importe(d));
    if (a != 0) m->ponCelda(cAcreedorBal, fila, Importe(a));
    PonDerivados(fila, Derivados(m->celda(cNaturaleza, fila), d, a, gd, ga));
}

// Finds the last heading at or above the row. With headings at 2, 6 and 9, row 7 gives 6 and row 6
// gives itself; a row above the first heading, or a grid without groups, gives -1.
int TfrmAltaModifSaldosIni2::GrupoDe(int fila) const {
    auto it = std::upper_bound(grupos_.begin(), grupos_.end(), fila);
    return it == grupos_.begin() ? -1 : *(it - 1);
}

void TfrmAltaModifSaldosIni2::SumaGrupo(int grupo) {
    ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    const int columnas[] = {cDeudorBal, cAcreedorBal, cDeudorGen, cAcreedorGen, cDeudorFin, cAcreedorFin};
    for (int c : columnas) {
        qint64 suma = 0;
        // The group ends at the next heading or at the last row, so a heading's own sums are never
        // added in.
        for (int r = grupo + 1; r < m->rowCount() && !EsGrupo(r); ++r) suma += ImporteDeCelda(m->celda(c, r));
        // A group row shows its sums with two decimals and no thousands separator.
        m->ponCelda(c, grupo, Currency::fromRaw(suma).toString(2));
    }
}

// Both balance sides are added, but the final amount only on the side of the nature, as Derivados
// does with empty general columns. A debtor row with 500 and 20 adds 500 to finDeudor and leaves
// finAcreedor alone.
void TfrmAltaModifSaldosIni2::Sumas::suma(bool deudora, qint64 cargo, qint64 abono) {
    deudorBal += cargo;
    acreedorBal += abono;
    if (deudora)
        finDeudor += cargo;
    else
        finAcreedor += abono;
}

void TfrmAltaModifSaldosIni2::PonSumasGrupo(int grupo, const Sumas &s) {
    ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    // As SumaGrupo writes them; nothing is typed in the general columns yet.
    const auto pon = [&](int c, qint64 v) { m->ponCelda(c, grupo, Currency::fromRaw(v).toString(2)); };
    pon(cDeudorBal, s.deudorBal);
    pon(cAcreedorBal, s.acreedorBal);
    pon(cDeudorGen, 0);
    pon(cAcreedorGen, 0);
    pon(cDeudorFin, s.finDeudor);
    pon(cAcreedorFin, s.finAcreedor);
}

void TfrmAltaModifSaldosIni2::SumaTotales() {
    ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    qint64 cargos = 0, abonos = 0;
    for (int r = kFijas; r < m->rowCount(); ++r) {
        // Headings repeat their subaccounts' sums: subaccounts of 100 and 50 under a heading of
        // 150 would otherwise total 300.
        if (EsGrupo(r)) continue;
        cargos += ImporteDeCelda(m->celda(cDeudorFin, r));
        abonos += ImporteDeCelda(m->celda(cAcreedorFin, r));
    }
    PonTotales(cargos, abonos);
}

// Common end of the load and of each edit, which keeps the two total members and the two fields in
// agreement.
void TfrmAltaModifSaldosIni2::PonTotales(qint64 cargos, qint64 abonos) {
    TotalCargos = Currency::fromRaw(cargos);
    TotalAbonos = Currency::fromRaw(abonos);
    ui->edtTotCargos->setText(Importe(cargos));
    ui->edtTotAbonos->setText(Importe(abonos));
}

// Allows one cell per account: cDeudorBal for a debtor nature, cAcreedorBal for the rest. Fixed
// rows, headings and the blank row of an empty grid are refused.
bool TfrmAltaModifSaldosIni2::grdSaldosIniCanEditCell(int fila, int columna) const {
    const ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    if (fila < kFijas || EsGrupo(fila) || m->celda(cIDCuentaContable, fila).isEmpty()) return false;
    const bool deudora = m->celda(cNaturaleza, fila).trimmed().toUpper() == QLatin1String("DEUDORA");
    return columna == (deudora ? cDeudorBal : cAcreedorBal);
}

// A text that is not a number is reported and refused before any cell changes. Otherwise the order
// matters: the row is derived from the new cell, the group is summed from its rows, and the totals
// come last.
bool TfrmAltaModifSaldosIni2::grdSaldosIniEditCellDone(int columna, int fila, const QString &texto) {
    Currency importe;
    try {
        importe = qv::importeDeTexto(texto);
    } catch (const qv::TextConversionError &) {
        qv::ui::message(QStringLiteral("'%1' no es un valor numérico válido.").arg(texto));
        return false;
    }
    ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    // A typed zero empties the cell, and CalculaRenglon then leaves it blank.
    m->ponCelda(columna, fila, importe.raw() != 0 ? Importe(importe.raw()) : QString());
    CalculaRenglon(fila);
    const int g = GrupoDe(fila);
    if (g >= 0) SumaGrupo(g);
    SumaTotales();
    // The notice covers the heading down to the edited row, because the heading's sums changed as
    // well.
    m->avisaFilas(g >= 0 ? g : fila, fila);
    return true;
}

void TfrmAltaModifSaldosIni2::btnGuardarClick() {
    // The period is read again from the fields, so the grid is stored under the year and month
    // they show at this moment.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMes, Mes) || !PeriodoValido(true)) return;
    // The balance is dated at midnight on the month's last day; February of a leap year gives the
    // 29th.
    FechaSaldo = QDateTime(QDate(Ejercicio, Mes, DiasDelMes(Ejercicio, Mes)), QTime(0, 0));
    // One line to store: cargo and abono come from the final columns, cargoBal and abonoBal from
    // the balance columns as typed.
    struct Detalle {
        int idCuenta;
        Currency cargo, abono, cargoBal, abonoBal;
    };
    // What the grid holds, read before the unit of work opens.
    QList<Detalle> detalles;
    const ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    const auto importe = [m](int c, int r) { return Currency::fromRaw(ImporteDeCelda(m->celda(c, r))); };
    for (int r = kFijas; r < m->rowCount(); ++r) {
        if (EsGrupo(r) || m->celda(cIDCuentaContable, r).trimmed().isEmpty()) continue;
        if (m->celda(cEsCtaMayor, r) == QLatin1String("1")) continue;
        const Detalle d{m->celda(cIDCuentaContable, r).toInt(), importe(cDeudorFin, r), importe(cAcreedorFin, r),
                        importe(cDeudorBal, r), importe(cAcreedorBal, r)};
        // Accounts whose final amounts are both zero are not stored; the next load lists them with
        // blank cells.
        if (d.cargo.raw() != 0 || d.abono.raw() != 0) detalles << d;
    }
    // The old balance goes and the new one lands in one unit of work: a
    // refused step leaves the stored balance of the period as it was.
    QString aviso;
    // aviso carries the outcome: a refused step fills it, and commit is reached only while it is
    // empty. The commit stays inside the try so that its own refusal is caught and reported as
    // well.
    try {
        qv::db::Transaction operacion(dbmAdministrativo->cnnAdministrativo);
        if (func->EliminarSaldoInicial(Ejercicio, Mes) <= 0) {
            aviso = func->MensajeError + QStringLiteral(" No se pudo guardar el Saldo Inicial. ");
        } else if (const int id = func->AltaSaldoInicial(Ejercicio, Mes); id <= 0) {
            aviso = func->MensajeError + QStringLiteral(" No se pudo guardar el Saldo Inicial. ");
        } else {
            IDSaldoInicial = id;
            for (const Detalle &d : std::as_const(detalles)) {
                if (func->AltaSaldoInicialDet(IDSaldoInicial, d.idCuenta, d.cargo, d.abono, d.cargoBal, d.abonoBal,
                                              FechaSaldo, true) <= 0) {
                    aviso = QStringLiteral("Hubo errores al guardar los saldos iniciales.");
                    break;
                }
            }
            // Runs only after every line has gone in. Here only a negative result is a failure and
            // zero is accepted, unlike the calls above.
            if (aviso.isEmpty() && func->MarcaEsquemaAnteriorContabilidad(FechaSaldo) < 0)
                aviso = QStringLiteral("Hubo errores al guardar los saldos iniciales.");
            if (aviso.isEmpty()) operacion.commit();
        }
    } catch (const qv::db::DbError &e) {
        // The commit's own words when it refuses (an opening balance whose
        // charges and credits differ).
        aviso =
            e.text().trimmed().isEmpty() ? QStringLiteral("Hubo errores al guardar los saldos iniciales.") : e.text();
    }
    // Shown after the transaction object has been destroyed, so no transaction stays open while
    // the user reads the message.
    qv::ui::message(aviso.isEmpty() ? QStringLiteral("Se guardaron correctamente los saldos iniciales") : aviso);
}

// Headings stay visible either way, and so does a row that belongs to no group, such as the blank
// one of an empty grid.
void TfrmAltaModifSaldosIni2::AbreGrupos(bool abiertos) {
    const ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    for (int r = kFijas; r < m->rowCount(); ++r)
        ui->grdSaldosIni->setRowHidden(r, !abiertos && !EsGrupo(r) && GrupoDe(r) >= 0);
}

void TfrmAltaModifSaldosIni2::CambiaGrupo(int fila) {
    if (!EsGrupo(fila)) return;
    const ModeloRejilla *m = Modelo(ui->grdSaldosIni);
    // Whether the group is open is not stored anywhere: its first subaccount row tells, and the
    // others follow it.
    const bool abrir = fila + 1 < m->rowCount() && ui->grdSaldosIni->isRowHidden(fila + 1);
    for (int r = fila + 1; r < m->rowCount() && !EsGrupo(r); ++r) ui->grdSaldosIni->setRowHidden(r, !abrir);
}

// The row numbers in grupos_ are dropped together with the rows they point to, and all rows are
// made visible first so that none stays hidden.
void TfrmAltaModifSaldosIni2::btnCancelarClick() {
    grupos_.clear();
    AbreGrupos(true);
    DejaRenglonVacio(ui->grdSaldosIni);
}

// Uses the year and month last read into the members, while the spreadsheet title takes the year
// from the field's current text.
QString TfrmAltaModifSaldosIni2::TituloImpresion() const {
    return QStringLiteral("BALANZA DE COMPROBACIÓN DE %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio);
}

void TfrmAltaModifSaldosIni2::btnEnviarXLSClick() {
    // Tells the export which columns hold amounts: all from cDeudorBal to cAcreedorFin, without
    // the names before them or the hidden columns after.
    QSet<int> importes;
    for (int c = cDeudorBal; c <= cAcreedorFin; ++c) importes << c;
    ExportaExcel(ui->grdSaldosIni,
                 QStringLiteral("SALDOS INICIALES %1 %2").arg(ui->edtEjercicio->text(), NombreEmpresa.toUpper()),
                 importes);
}

void TfrmAltaModifSaldosIni2::btnVistaPreviaClick() {
    VistaPrevia(ui->grdSaldosIni, {TituloImpresion()});
}

void TfrmAltaModifSaldosIni2::btnImprimirClick() {
    Imprime(ui->grdSaldosIni, {TituloImpresion()});
}

void TfrmAltaModifSaldosIni2::btnSalirClick() {
    close();
}

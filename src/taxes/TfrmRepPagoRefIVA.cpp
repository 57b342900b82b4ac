#include "taxes/TfrmRepPagoRefIVA.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepPagoRefIVA.h"

#include <QTableView>

TfrmRepPagoRefIVA *frmRepPagoRefIVA = nullptr;

QV_REGISTRA_VENTANA(TfrmRepPagoRefIVA, frmRepPagoRefIVA)

using C = qv::Currency;

namespace {

// Rates as currency values: 16 % is 0.16.
C tasaIVA(int porcentaje) {
    return C::fromRaw(qint64(porcentaje) * 100);
}

}  // namespace

TfrmRepPagoRefIVA::TfrmRepPagoRefIVA(QWidget *parent)
    : MarcoDeterminacion(parent), ui(std::make_unique<Ui::TfrmRepPagoRefIVA>()) {
    ui->setupUi(this);
    const QString base = QStringLiteral("DETERMINACIÓN DE PAGOS REFERENCIADOS (I V A)");
    P.nomDeclaracionFijo = QStringLiteral("PAGO REFERENCIADO IVA");
    P.textoCalculo = QStringLiteral("Calculando el IVA del ejercicio...");
    P.filasTitulo = 7;
    P.regimen = QStringLiteral("MONTO DE LOS ACTOS O ACTIVIDADES PAGADOS");
    P.tituloEdoCta = base + QStringLiteral(" (POR EDO CTA)");
    P.tituloCheque = base;
    P.tituloEjercicioEdoCta = base + QStringLiteral(" (EDO CTA) ");
    P.tituloEjercicioCheque = base + QStringLiteral(" (CH GIRADO) ");
    P.tituloLimpiaEdoCta = base + QStringLiteral(" (EDO CTA)");
    P.tituloLimpiaCheque = base + QStringLiteral(" (CH GIRADO)");
    P.prefijoEdoCta = QStringLiteral("DET. IVA (EDO CTA) ");
    P.prefijoCheque = QStringLiteral("DET. IVA (CH GIRADO) ");
    P.tituloImpreso = base + QStringLiteral(" ");
    P.azules = {QStringLiteral("TOT. DE ACT. O ACTIV. PAG. AL 16% DE IVA"),
                QStringLiteral("DET. DEL TOTAL DE LOS ACT. O ACTIV. PAG. AL 16% DE IVA"),
                QStringLiteral("DET. DEL TOT. DE LOS ACT. O ACTIV. PAG. AL 11% DE IVA"),
                QStringLiteral("DET. DEL TOT. DE LOS ACT. O ACTIV. PAG. AL 8% DE IVA"),
                QStringLiteral("DET. DEL TOTAL DE LOS ACT. O ACTIV. PAG. EN LA IMP. DE BIENES Y SERV. AL 16% DE IVA"),
                QStringLiteral("DET. TOT. DE LOS ACT. O ACTIV. PAG. EN LA IMP. DE BIENES Y SERV. AL 11% DE IVA"),
                QStringLiteral("DET. DEL TOTAL DE LOS ACT. O ACTIV. PAG. POR LOS QUE NO SE PAGARÁ IVA (EXENTOS)"),
                QStringLiteral("DET. DEL IMP. AL VALOR AGREGADO ACRED."),
                QStringLiteral("DETERMINACIÓN DE IMPUESTO AL VALOR AGREGADO"),
                QStringLiteral("DET. DEL VALOR DE LOS ACT. O ACTIV. GRAV. AL 16%"),
                QStringLiteral("DET. DEL VAL. DE ACT. O ACTIV. GRAV. AL 11%"),
                QStringLiteral("DET. DEL VAL. DE ACT. O ACTIV. GRAV. AL 8%"),
                QStringLiteral("DET. DEL VAL. DE ACT. O ACTIV. GRAV. AL 0% OTROS"),
                QStringLiteral("DET. DEL VALOR DE ACT. O ACTIV. POR LOS QUE NO SE DEBA PAG. EL IMP. (EXENTOS)"),
                QStringLiteral("DETALLE DEL PAGO R21 IMPUESTO AL VALOR AGREGADO")};
    P.amarillos = {QStringLiteral("PERIODO"),
                   QStringLiteral("TOT. DE IVA TRASL. AL CONTRIB. (EFEC. PAG.)"),
                   QStringLiteral("TOTAL DE IVA CORRESP. ACT. O ACTIV. GRAV."),
                   QStringLiteral("IVA ACREDITABLE"),
                   QStringLiteral("IMPUESTO CAUSADO"),
                   QStringLiteral("IVA RETENIDO AL CONTRIBUYENTE"),
                   QStringLiteral("TOTAL DE IVA ACREDITABLE"),
                   QStringLiteral("CANTIDAD A CARGO"),
                   QStringLiteral("DIFERENCIA A CARGO"),
                   QStringLiteral("IMPUESTO A CARGO"),
                   QStringLiteral("A CARGO"),
                   QStringLiteral("TOTAL DE CONTRIBUCIONES"),
                   QStringLiteral("CANTIDAD A PAGAR")};
    P.naranjas = {QStringLiteral("ACRED. DEL SALDO A FAVOR DE PER. ANTS. (SIN EXC. DE LA CANT. A CARGO)")};
    P.filaImporte = 149;
    P.filaLineaCaptura = 150;
    // The first concept row (the period) is not sent: lines from row 8, at
    // their row's position.
    P.primeraFilaGuardada = 8;
    P.ordenInicial = 8;
    qv::ui::anchoDeImportes(this);
    Conecta(ui->grdPagoRefIVAEdoCta, ui->grdPagoRefIVA);
}

TfrmRepPagoRefIVA::~TfrmRepPagoRefIVA() {
    if (frmRepPagoRefIVA == this) frmRepPagoRefIVA = nullptr;
}

void TfrmRepPagoRefIVA::FormShow() {
    ui->PageControl->setCurrentIndex(0);
    ui->edtEjercicio->setFocus();
}

void TfrmRepPagoRefIVA::Ejecuta() {
    if (ui->chkEdoCta->isChecked()) CargaDeclaraciones(grdEdoCta, true);
    if (ui->chkCHReg->isChecked()) CargaDeclaraciones(grdCheque, false);
}

int TfrmRepPagoRefIVA::RejillasPorCalcular() const {
    return int(ui->chkEdoCta->isChecked()) + int(ui->chkCHReg->isChecked());
}

bool TfrmRepPagoRefIVA::FilaNormalizada(int fila) const {
    static const QList<int> filas = {8, 9, 12, 13, 14, 15, 74, 75, 76, 77, 79, 81, 84, 86, 87, 92};
    return filas.contains(fila);
}

int TfrmRepPagoRefIVA::TasaFronteriza() const {
    return Ejercicio > 0 && Ejercicio <= 2013 ? 11 : 8;
}

void TfrmRepPagoRefIVA::RotulaTasaFronteriza(QTableView *grid) {
    if (TasaFronteriza() == 11) return;
    // The acts paid and the values of the acts at that rate, with their
    // detail blocks; imports keep 11 % (the stimulus is not for imports).
    for (int fila : {9, 21, 22, 23, 24, 25, 53, 75, 103, 104, 105, 106}) {
        QString rotulo = Celda(grid, 0, fila);
        if (rotulo.contains(QLatin1String("11%")))
            PonCelda(grid, 0, fila, rotulo.replace(QLatin1String("11%"), QLatin1String("8%")));
    }
}

void TfrmRepPagoRefIVA::Escribe(QTableView *grid, int col, int fila, C v) {
    PonCelda(grid, col, fila, Enteros(v));
}

void TfrmRepPagoRefIVA::DetallePago(QTableView *grid, int col, C dif, C favor) {
    auto in = [&](int fila) { return Entero(N(grid, col, fila)); };
    for (int f : {100, 101}) Escribe(grid, col, f, in(74));
    for (int f : {105, 106}) Escribe(grid, col, f, in(75));
    for (int f : {109, 110}) Escribe(grid, col, f, in(79));
    Escribe(grid, col, 126, dif);
    Escribe(grid, col, 127, favor);
    const C contribuciones = dif + in(128) + in(129) + in(130);
    Escribe(grid, col, 131, contribuciones);
    C aplicaciones;
    for (int f = 132; f <= 137; ++f) aplicaciones += in(f);
    aplicaciones += in(139);
    Escribe(grid, col, 140, aplicaciones);
    const C aPagar = std::max(C(), contribuciones - aplicaciones);
    Escribe(grid, col, 144, aPagar);
    Escribe(grid, col, 148, favor);
    Escribe(grid, col, 149, aPagar);
}

void TfrmRepPagoRefIVA::CalculaIVA(QTableView *grid, bool edoCta) {
    const Disposicion *d = DisposicionDe(grid);
    int siguiente = d->ultimaColumnaGuardada + 1;
    qv::db::StoredProc &sp = stp->GenCalcIVA;
    sp.close();
    sp.clearParams();
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMes"), 1)
        .setParam(QStringLiteral("pEsEdoCta"), edoCta)
        // The credit carried from the previous year as saved, so each month
        // shows the credit applied and the amount payable the monthly
        // computation gives.
        .setParam(QStringLiteral("pSaldoaFavorEjAnt"), func->SaldoEjercicio(QStringLiteral("IVA"), Ejercicio - 1))
        .setParam(QStringLiteral("pDecimales"), 0)
        .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
    sp.execute();
    RotulaTasaFronteriza(grid);
    retenidoAcreditable_[grid].clear();
    const QString cero = QStringLiteral("0");
    const QStringList columnas = sp.rows().columns();
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        // A column the computation does not give reads 0.
        auto f = [&sp, &columnas](const char *c) {
            const QString n = QString::fromLatin1(c);
            return columnas.contains(n) ? sp.field(n).asCurrency() : C();
        };
        auto positivo = [&](const char *c) { return std::max(C(), f(c)); };
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        // A month with an authorised declaration is complementary, and is
        // shown again only when its amount differs from what was paid.
        const bool declarado = Anteriores().contains(mes);
        const bool difiere = !declarado || positivo("cantidadacargo").rounded(0) != Anteriores().value(mes).rounded(0);
        if (declarado && !difiere) continue;
        const QString tipo = declarado ? QStringLiteral("Complementaria") : QStringLiteral("Normal");
        const int col = ColumnaComputada(grid, siguiente, mes, tipo);
        if (!col) break;
        for (int r : {7, 10, 11, 14, 17, 18, 22, 23, 54, 55, 59, 61, 62, 64, 65, 66, 67, 69, 71, 78, 83, 87, 90, 94})
            PonCelda(grid, col, r, cero);
        for (int r : {27, 28, 29, 30, 31, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49})
            PonCelda(grid, col, r, cero);
        // The rows the format labels 11 % hold the border rate of the year.
        const C a11 = f("actospag11") + f("actospag8");
        Escribe(grid, col, 8, f("actospag16"));
        Escribe(grid, col, 9, a11);
        Escribe(grid, col, 12, f("actospag15"));
        Escribe(grid, col, 13, f("actospag10"));
        Escribe(grid, col, 15, f("actospag0"));
        for (int r : {19, 20}) Escribe(grid, col, r, f("actospag16"));
        for (int r : {24, 25}) Escribe(grid, col, r, a11);
        // The IVA paid by rate: what is not at the border rate is at 16 %.
        Escribe(grid, col, 52, f("totalivaactospag") - f("ivaactospag8"));
        Escribe(grid, col, 53, f("ivaactospag8"));
        Escribe(grid, col, 56, C());
        Escribe(grid, col, 57, C());
        // The IVA effectively paid: the part withheld from the supplier is
        // paid with this return and credited in the next one, and the part
        // withheld the month before is credited now (LIVA art. 5 fr. IV).
        const C retAcreditable = f("ivaretacreditable");
        retenidoAcreditable_[grid].insert(col, retAcreditable);
        const C pagado = f("totalivaactospag") - f("impuestoivaret") + retAcreditable;
        Escribe(grid, col, 58, pagado);
        Escribe(grid, col, 60, f("ivaimp"));
        Escribe(grid, col, 63, pagado);
        // The creditable proportion of the month's acts (LIVA art. 5 fr. V
        // d)), as the computation applied it.
        PonCelda(grid, col, 68, Coeficiente(f("proporcioniva")));
        for (int r : {70, 72, 85}) Escribe(grid, col, r, f("ivaacreditable"));
        // The values of the acts: the border rate's with its row, those at
        // 0 % apart from the exempt ones, and only the taxable in their sum
        // (LIVA art. 2-A; the exempt acts are row 81's).
        Escribe(grid, col, 74, f("inggravcob16"));
        Escribe(grid, col, 75, f("inggravcob11") + f("inggravcob8"));
        Escribe(grid, col, 76, f("inggravcob15"));
        Escribe(grid, col, 77, f("inggravcob10"));
        Escribe(grid, col, 79, f("inggravcob0"));
        Escribe(grid, col, 80,
                f("inggravcob16") + f("inggravcob11") + f("inggravcob8") + f("inggravcob15") + f("inggravcob10") +
                    f("inggravcob0"));
        Escribe(grid, col, 81, f("ingexento"));
        Escribe(grid, col, 82, f("totalimpcausado"));
        // The IVA the customers withheld from the company is credited; the
        // IVA the company withheld from its suppliers is its own to pay over
        // (LIVA art. 1-A), so a correction keeps both where they count.
        Escribe(grid, col, 84, f("impuestoivaretcte"));
        PonCelda(grid, col, 86, f("impuestoivaret") == C() ? QStringLiteral("0") : Enteros(f("impuestoivaret")));
        Escribe(grid, col, 88, positivo("ivaacargo"));
        for (int r : {89, 91}) Escribe(grid, col, r, positivo("saldoafavor"));
        Escribe(grid, col, 92, positivo("saldoafavoraplicado"));
        for (int r : {93, 95}) Escribe(grid, col, r, positivo("cantidadacargo"));
        // The payment detail as a correction would leave it, so a month
        // saved as computed records its amount to pay.
        DetallePago(grid, col, positivo("cantidadacargo"), positivo("saldoafavor"));
        BloqueAnterior(grid, col, mes, tipo, positivo("cantidadacargo"));
    }
    sp.close();
    for (int r = P.filasTitulo; r < d->separador; ++r) {
        if (Celda(grid, 0, r).trimmed().toUpper() != QLatin1String("PERIODO")) continue;
        for (int c = 1; c < d->colReserva; ++c) PonCelda(grid, c, r, Celda(grid, c, FilaMes()));
    }
}

C TfrmRepPagoRefIVA::IVAOperacionesTerceros(int ejercicio, int mes, bool edoCta) {
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT CAST(COALESCE(SUM(iva), 0) AS BIGINT) AS iva FROM vista_op_ter_ext "
                                   "WHERE ((tipomoneda = 'Pesos' AND idproveedorext > 0) OR tipomonedaprov <> 'Pesos') "
                                   "AND idempresa = :e AND idsucursal = :s AND ") +
                        (edoCta ? QStringLiteral("year(fechaedo) = :y AND month(fechaedo) = :m")
                                : QStringLiteral("ejercicio = :y AND mes = :m")));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes);
    q.open();
    return q.eof() || q.field(QStringLiteral("iva")).isNull() ? C() : q.field(QStringLiteral("iva")).asCurrency();
}

// The loans of the current company and branch only: another company's
// interest is not this company's IVA.
C TfrmRepPagoRefIVA::IVAPrestamos(int ejercicio, int mes, bool edoCta) {
    const QString fecha = edoCta ? QStringLiteral("fechaedo") : QStringLiteral("fecharegistro");
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT CAST(COALESCE(SUM(ivaint + ivaotros), 0) AS BIGINT) AS iva "
                                   "FROM vista_prestamos_detalles_ctas WHERE formapago = 'Cheque' "
                                   "AND idempresa = :e AND idsucursal = :s AND year(%1) = :y AND month(%1) = :m")
                        .arg(fecha));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes);
    q.open();
    return q.eof() || q.field(QStringLiteral("iva")).isNull() ? C() : q.field(QStringLiteral("iva")).asCurrency();
}

void TfrmRepPagoRefIVA::RecalculaColumna(QTableView *grid, int col) {
    if (!ColumnaAbierta(grid, col)) return;
    const int mes = func->NumeroMes(Celda(grid, col, FilaMes()));
    auto in = [&](int fila) { return Entero(N(grid, col, fila)); };
    const bool edoCta = EsEdoCta(grid);
    for (int r : {19, 20}) Escribe(grid, col, r, in(8));
    for (int r : {24, 25}) Escribe(grid, col, r, in(9));
    for (int r : {48, 49}) Escribe(grid, col, r, in(15));
    const int frontera = TasaFronteriza();
    const C i52 = Entero(in(8) * tasaIVA(16)), i53 = Entero(in(9) * tasaIVA(frontera)),
            i56 = Entero(in(12) * tasaIVA(15)), i57 = Entero(in(13) * tasaIVA(10));
    Escribe(grid, col, 52, i52);
    Escribe(grid, col, 53, i53);
    Escribe(grid, col, 56, i56);
    Escribe(grid, col, 57, i57);
    // The IVA effectively paid: less the IVA withheld from suppliers (row
    // 86, paid over with this return), plus the IVA withheld the month
    // before, creditable now (LIVA art. 5 fr. IV).
    const C i58 = Entero(i52 + i53 + i56 + i57 + IVAOperacionesTerceros(Ejercicio, mes, edoCta) +
                         IVAPrestamos(Ejercicio, mes, edoCta) - in(86) + retenidoAcreditable_.value(grid).value(col));
    Escribe(grid, col, 58, i58);
    const C i63 = Entero(in(59) + in(60) + in(61) + in(62));
    Escribe(grid, col, 63, i63);
    const C i66 = std::max(C(), i58 - i63 - in(64) - in(65));
    Escribe(grid, col, 66, i66);
    const C factor = N(grid, col, 68);
    Escribe(grid, col, 69, Entero(i66 * factor));
    const C i70 = Entero(factor * std::max(C(), i58 - in(64) - in(65)));
    Escribe(grid, col, 70, i70);
    const C i72 = i70 + N(grid, col, 71);
    Escribe(grid, col, 72, i72);
    Escribe(grid, col, 80, Entero(in(74) + in(75) + in(76) + in(77) + in(78) + in(79)));
    const C i82 = Entero(Entero(in(74) * tasaIVA(16)) + Entero(in(75) * tasaIVA(frontera)) +
                         Entero(in(76) * tasaIVA(15)) + Entero(in(77) * tasaIVA(10)));
    Escribe(grid, col, 82, i82);
    Escribe(grid, col, 84, in(84));
    Escribe(grid, col, 85, i72);
    const C d = Entero(i82 - i72 - in(84) + in(86) - in(87));
    const C cargo = d > C() ? d : C(), favor = d > C() ? C() : -d;
    const C dif = cargo > C() ? Entero(cargo - in(92)) : C();
    Escribe(grid, col, 88, cargo);
    Escribe(grid, col, 89, favor);
    Escribe(grid, col, 91, favor);
    Escribe(grid, col, 93, dif);
    Escribe(grid, col, 95, dif);
    DetallePago(grid, col, dif, favor);
    const Disposicion *dd = DisposicionDe(grid);
    const C aPagar = Entero(N(grid, col, 149));
    const bool normal = Celda(grid, col, FilaTipo()).trimmed().toUpper() == QLatin1String("NORMAL");
    Escribe(grid, col, dd->filaNeto, normal ? aPagar : std::max(C(), aPagar - in(dd->filaMontoAnt)));
}

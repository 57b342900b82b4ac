// Lookups of payments (cheques, transfers, debit-card payments), deposits and
// deposit vouchers: their data, next numbers, descriptions, the amounts a
// voucher adds up to, and the deposit header found or created.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace {

// Expects the input parameters to be set already, then runs the procedure and reads its
// pDescripcion output, which has a value only after execute. DescCheque, DescFicha and
// DescFacTrans share this helper, so their procedures must give that output the same name.
QString descripcionProcedimiento(qv::db::StoredProc &sp) {
    sp.execute();
    return sp.output(QStringLiteral("pDescripcion")).asString();
}

}  // namespace

// Fills the outputs from two independent readings: the payment's principal data, then its
// direct-expense lines. The return value speaks for the first reading alone. When it is false the
// outputs keep the blanks set at the top, except tieneGastoDirecto and referencia, which the
// second reading decides by itself.
bool Tfunc::BuscaDatosCheque(int idCheque, int &numCheque, int &numTarjeta, QDate &fecha, qv::Currency &total,
                             QString &numChequeComp, QString &tipoCheque, QString &claveCheque, QString &lineaCaptura,
                             bool &tieneGastoDirecto, QString &referencia) {
    // Blanked before reading, so that a caller reusing its variables for another payment does not
    // see the previous one's data when this one is missing.
    numCheque = numTarjeta = 0;
    fecha = qv::db::emptyDate();
    total = qv::Currency();
    numChequeComp.clear();
    tipoCheque.clear();
    claveCheque.clear();
    lineaCaptura.clear();
    tieneGastoDirecto = false;
    referencia.clear();
    bool encontrado = false;
    {
        LecturaBusqueda l(consulta(R"(SELECT idcheque, numcheque, numtarjeta, fecha, totalcheque, numchequecomp,
       tipocheque, clavecheque, lineacaptura
FROM vista_cheques_datos_principales WHERE idcheque = :id)"));
        l.bind("id", idCheque);
        if (l.abre("idcheque")) {
            encontrado = true;
            numCheque = l.entero("numcheque");
            numTarjeta = l.entero("numtarjeta");
            fecha = l.fecha("fecha");
            total = l.importe("totalcheque");
            numChequeComp = l.texto("numchequecomp");
            tipoCheque = l.texto("tipocheque");
            claveCheque = l.texto("clavecheque");
            lineaCaptura = l.texto("lineacaptura");
        }
    }
    // A payment of direct expenses drawn against the bank carries the
    // reference of its bank line.
    LecturaBusqueda l(consulta(R"(SELECT idcheque, referencia FROM vista_cheques_detalles_extra
WHERE idcheque = :id AND tipooperacion = 'Gastos directos' AND nomctamayorfijo = 'BANCOS'
ORDER BY idchequedetalle LIMIT 1)"));
    l.bind("id", idCheque);
    // With several matching lines, the reference is the one of the line with the lowest
    // idchequedetalle.
    if (l.abreFilas()) {
        tieneGastoDirecto = true;
        referencia = l.texto("referencia");
    }
    return encontrado;
}

bool Tfunc::BuscaDatosFicha(int idFicha, int &numFicha, int &numCobro, QString &numFichaComp, qv::Currency &total,
                            QDate &fecha, bool &tieneTraspaso, QString &descTraspaso) {
    numFicha = numCobro = 0;
    numFichaComp.clear();
    total = qv::Currency();
    fecha = qv::db::emptyDate();
    tieneTraspaso = false;
    descTraspaso.clear();
    bool encontrado = false;
    {
        LecturaBusqueda l(consulta(R"(SELECT idficha, numficha, numfichacomp, totalficha, fecha
FROM vista_fichas_deposito WHERE idficha = :id)"));
        l.bind("id", idFicha);
        if (l.abre("idficha")) {
            encontrado = true;
            numFicha = l.entero("numficha");
            numFichaComp = l.texto("numfichacomp");
            total = l.importe("totalficha");
            fecha = l.fecha("fecha");
        }
    }
    {
        LecturaBusqueda l(consulta(R"(SELECT idficha, numcobro FROM vista_fichas_detalles
WHERE idficha = :id AND formapago = 'Cheque' ORDER BY idfichadetalle LIMIT 1)"));
        l.bind("id", idFicha);
        if (l.abreFilas()) numCobro = l.entero("numcobro");
    }
    LecturaBusqueda l(consulta(R"(SELECT idficha, descripcion FROM vista_fichas_detalles
WHERE idficha = :id AND tipocobranza = 'Traspaso Cta.' ORDER BY idfichadetalle LIMIT 1)"));
    l.bind("id", idFicha);
    if (l.abreFilas()) {
        tieneTraspaso = true;
        descTraspaso = l.texto("descripcion");
    }
    return encontrado;
}

int Tfunc::NumFichaPorID(int idFicha) {
    LecturaBusqueda l(consulta(R"(SELECT numficha FROM "fichas deposito" WHERE idficha = :idficha)"));
    l.bind("idficha", idFicha);
    return l.abre("numficha") ? l.entero("numficha") : 0;
}

namespace {

// The lowest and highest numbers come from twin statements that differ in the direction of the
// sort. A change to the filters has to be made in both, or the first and last number of a period
// would be taken from different sets of payments.
const char *const sqlPrimerNumCheque = R"(SELECT numcheque FROM vista_cheques_datos_principales
WHERE ejercicio = :ejercicio AND mes BETWEEN :mesini AND :mesfin AND idbancocuenta = :idbancocuenta
  AND tipocheque = :tipo
ORDER BY numcheque LIMIT 1)";
const char *const sqlUltimoNumCheque = R"(SELECT numcheque FROM vista_cheques_datos_principales
WHERE ejercicio = :ejercicio AND mes BETWEEN :mesini AND :mesfin AND idbancocuenta = :idbancocuenta
  AND tipocheque = :tipo
ORDER BY numcheque DESC LIMIT 1)";

}  // namespace

// Both months are included and belong to one fiscal year, so a period that crosses into the next
// year takes two calls. With cheques 101, 102 and 105 in months 1 to 3 this gives 101 and
// UltimoNumChequePeriodo gives 105. If mesInicial is greater than mesFinal, BETWEEN matches
// nothing and the result is 0.
int Tfunc::PrimerNumChequePeriodo(const QString &tipoCheque, int ejercicio, int mesInicial, int mesFinal,
                                  int idBancoCuenta) {
    LecturaBusqueda l(consulta(sqlPrimerNumCheque));
    l.bind("ejercicio", ejercicio).bind("mesini", mesInicial).bind("mesfin", mesFinal);
    l.bind("idbancocuenta", idBancoCuenta).bind("tipo", tipoCheque);
    return l.abre("numcheque") ? l.positivo("numcheque") : 0;
}

int Tfunc::UltimoNumChequePeriodo(const QString &tipoCheque, int ejercicio, int mesInicial, int mesFinal,
                                  int idBancoCuenta) {
    LecturaBusqueda l(consulta(sqlUltimoNumCheque));
    l.bind("ejercicio", ejercicio).bind("mesini", mesInicial).bind("mesfin", mesFinal);
    // Cheques and transfers both keep their number in numcheque, so without the type the highest
    // transfer number could pass for the last cheque.
    l.bind("idbancocuenta", idBancoCuenta).bind("tipo", tipoCheque);
    return l.abre("numcheque") ? l.positivo("numcheque") : 0;
}

// Builds one text naming the payments of a policy in order of idcheque, and replaces texto with
// it; with no payments texto becomes empty. Cheque 12 followed by card payment 3 gives "CH No. 12,
// T. No. 3". A transfer shows its month before its number: number 7 of month 4 reads "Tran 4-7".
void Tfunc::ChequesDePoliza(int idPoliza, QString &texto) {
    QString t;
    // DISTINCT folds the several register lines one payment can have in a policy into a single
    // mention, and the inner join drops lines that carry no payment.
    LecturaBusqueda l(consulta(R"(SELECT DISTINCT c.idcheque, c.numtarjeta, c.numcheque, c.mes, c.ejercicio,
       c.cuentabancaria, c.nombanco, c.tipocheque, c.clavecheque
FROM "polizas registro" r JOIN vista_cheques_datos_principales c ON c.idcheque = r.idcheque
WHERE r.idpoliza = :idpoliza
ORDER BY c.idcheque)"));
    l.bind("idpoliza", idPoliza);
    for (l.abreFilas(); !l->eof(); l->next()) {
        if (!t.trimmed().isEmpty()) t += QStringLiteral(", ");
        const QString tipo = l.texto("tipocheque");
        // The accented type is a QStringLiteral because QLatin1String would read the two UTF-8
        // bytes of "é" as two characters and the comparison would never match. The plain ASCII
        // types below do not have that problem.
        if (tipo == QStringLiteral("Tarjeta de Débito"))
            t += QStringLiteral("T. No. ") + QString::number(l.entero("numtarjeta"));
        else if (tipo == QLatin1String("Cheque"))
            t += QStringLiteral("CH No. ") + QString::number(l.entero("numcheque"));
        else if (tipo == QLatin1String("Transferencia"))
            t += QStringLiteral(" Tran ") + QString::number(l.entero("mes")) + u'-' +
                 QString::number(l.entero("numcheque"));
    }
    texto = t;
}

void Tfunc::DescCheque(int idCheque, QString &descripcion) {
    qv::db::StoredProc sp(Conexion(), QStringLiteral("stpDescCheque;1"));
    sp.setParam(QStringLiteral("pIDCheque"), idCheque);
    descripcion = descripcionProcedimiento(sp);
}

void Tfunc::DescFicha(int idFicha, const QString &formaPago, int numCobro, int idBanco, QString &descripcion) {
    qv::db::StoredProc sp(Conexion(), QStringLiteral("stpDescFicha;1"));
    sp.setParam(QStringLiteral("pIDFicha"), idFicha);
    sp.setParam(QStringLiteral("pFormaPago"), formaPago);
    sp.setParam(QStringLiteral("pNumCobro"), numCobro);
    sp.setParam(QStringLiteral("pIDBanco"), idBanco);
    descripcion = descripcionProcedimiento(sp);
}

void Tfunc::DescFacTrans(int idFactura, QString &descripcion) {
    qv::db::StoredProc sp(Conexion(), QStringLiteral("stpDescFacTrans;1"));
    sp.setParam(QStringLiteral("pIDFactura"), idFactura);
    descripcion = descripcionProcedimiento(sp);
}

// Finds the deposit with this key or creates it with a total of 0, and returns its id, or 0 with a
// text in MensajeError. The steps are search, check, insert, search again. The id comes from the
// second search and not from the insert, so it is right whether this call or another user's
// created the row.
int Tfunc::BuscaOAltaDeposito(int idBancoCuenta, int ejercicio, int mes, int numDeposito) {
    const TdbmAdministrativo &s = sesionBusqueda();
    const char *const sqlBusca = R"(SELECT iddeposito FROM depositos
WHERE idempresa = :idempresa AND idsucursal = :idsucursal AND ejercicio = :ejercicio
  AND numdeposito = :numdeposito AND idbancocuenta = :idbancocuenta AND mes = :mes)";
    // Runs before and after the insert with the same six key values. They have to stay in step
    // with the columns inserted below, or a row just written would not be found again.
    auto busca = [&]() {
        LecturaBusqueda l(consulta(sqlBusca));
        l.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("ejercicio", ejercicio);
        l.bind("numdeposito", numDeposito).bind("idbancocuenta", idBancoCuenta).bind("mes", mes);
        return l.abre("iddeposito") ? l.entero("iddeposito") : 0;
    };
    if (const int id = busca(); id > 0) return id;

    MensajeError.clear();
    // Checked just when a deposit has to be created: month 13 or deposit number 0 stops here with
    // nothing written.
    if (idBancoCuenta <= 0 || ejercicio <= 0 || mes < 1 || mes > 12 || numDeposito <= 0 || s.IDEmpresa <= 0) {
        MensajeError += QStringLiteral("Hubo errores en el registro del depósito. ");
        return 0;
    }
    // The unique key of a deposit (company, branch, bank account, year, month
    // and number) decides between two users creating it at the same moment:
    // the loser's insert does nothing and both read the one row back.  A
    // plain conflict would abort an open transaction on PostgreSQL; ON
    // CONFLICT DO NOTHING does not.
    {
        qv::db::Query &q = consulta(R"(INSERT INTO depositos (idempresa, idsucursal, idbancocuenta, numdeposito,
    ejercicio, mes, totaldeposito, usuario)
VALUES (:idempresa, :idsucursal, :idbancocuenta, :numdeposito, :ejercicio, :mes, 0, :usuario)
ON CONFLICT DO NOTHING)");
        q.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("idbancocuenta", idBancoCuenta);
        q.bind("numdeposito", numDeposito).bind("ejercicio", ejercicio).bind("mes", mes);
        q.bind("usuario", textoNoNulo(s.NomUsuario));
        // The row count is not looked at, because 0 is a normal outcome: the key was already taken
        // by another user's row, which the next search reads.
        q.exec();
    }
    const int id = busca();
    if (id <= 0) MensajeError += QStringLiteral("Hubo errores en el registro del depósito. ");
    return id;
}

// --- Voucher and deposit amounts, direct updates of vouchers ---------------------

qv::Currency Tfunc::CantidadPagadaFicha(int idFicha) {
    // Lines marked "restar" take their amount off the voucher.
    LecturaBusqueda l(consulta(R"(SELECT SUM(CASE WHEN restar = 1 THEN -cantidadpagada ELSE cantidadpagada END)
       AS cantidadpagada
FROM vista_fichas_detalles WHERE idficha = :id AND restar IN (0, 1))"));
    l.bind("id", idFicha);
    // Lines whose restar is null or some other value are outside the sum. SUM over no lines gives
    // null, and the answer is then a zero amount.
    if (!l.abre("cantidadpagada")) return {};
    const qv::Currency c = l.importe("cantidadpagada");
    // Lines of 500 and 200 with a "restar" line of 50 give 650. A net below zero, such as 100 less
    // 150, is returned as zero; fichaDescuadrada applies the same floor.
    return c > qv::Currency() ? c : qv::Currency();
}

namespace {
// What a voucher's lines add up to (as CantidadPagadaFicha) and its total.
constexpr const char *sqlPagadaYTotalFicha =
    R"((SELECT SUM(CASE WHEN restar = 1 THEN -cantidadpagada ELSE cantidadpagada END)
    FROM vista_fichas_detalles WHERE idficha = :id AND restar IN (0, 1)) AS cantidadpagada,
  (SELECT totalficha FROM "fichas deposito" WHERE idficha = :id) AS totalficha)";

// Compares what the lines add up to with the voucher's total, after taking null as zero and
// raising negatives to zero. Lines of 650 against a total of 600 are out of balance; no lines
// against a null total are in balance. There is no tolerance, so a difference of one cent counts.
bool fichaDescuadrada(const qv::db::Field &cantidadPagada, const qv::db::Field &totalFicha) {
    qv::Currency pagada, total;
    if (!cantidadPagada.isNull()) pagada = cantidadPagada.asCurrency();
    if (!totalFicha.isNull()) total = totalFicha.asCurrency();
    if (pagada < qv::Currency()) pagada = qv::Currency();
    if (total < qv::Currency()) total = qv::Currency();
    return total != pagada;
}
}  // namespace

bool Tfunc::FichaDescuadrada(int idFicha) {
    // The shared text is a bare list of columns, so SELECT goes in front of it here and in
    // CierraFicha. The statement has no outer FROM: an unknown voucher still yields one row with
    // both columns null, which counts as balanced.
    static const QByteArray sql = QByteArray("SELECT ") + sqlPagadaYTotalFicha;
    LecturaBusqueda l(consulta(sql.constData()));
    l.bind("id", idFicha);
    if (!l.abreFilas()) return fichaDescuadrada(qv::db::Field(), qv::db::Field());
    return fichaDescuadrada(l->field(QStringLiteral("cantidadpagada")), l->field(QStringLiteral("totalficha")));
}

// Writes the step into numlog and, in the same pipeline, reads whether the voucher balances and by
// how much the movement's charges exceed its credits. The findings are returned side by side; an
// imbalance does not hold back the update.
Tfunc::CierreFicha Tfunc::CierraFicha(int idFicha, int paso, int numMovimiento) {
    qv::db::Connection &c = Conexion();
    // RETURNING makes the update answer with the row it changed, so the row count read further
    // down tells whether the voucher exists.
    qv::db::Query escribe(c, QStringLiteral("UPDATE \"fichas deposito\" SET numlog = :paso WHERE idficha = :id "
                                            "RETURNING idficha"));
    escribe.bind(QStringLiteral("paso"), paso).bind(QStringLiteral("id"), idFicha);
    // The movement's sums as ValidaCargosAbonos reads them.
    static const QString lee =
        QStringLiteral("SELECT ") + QString::fromUtf8(sqlPagadaYTotalFicha) +
        QStringLiteral(
            ", (SELECT SUM(CASE WHEN UPPER(TRIM(tipomovimiento)) = 'CARGO' THEN importe ELSE 0 END) - "
            "SUM(CASE WHEN UPPER(TRIM(tipomovimiento)) = 'ABONO' THEN importe ELSE 0 END) FROM "
            "vista_contabilidad WHERE idempresa = :idempresa AND nummovimiento = :nummovimiento) AS "
            "diferencia");
    // In the text above, ELSE 0 lets a movement with charges alone count 0 for its credits, where
    // a null would make the whole difference null. Charges of 1000 and credits of 900 give 100.
    qv::db::Query cuadre(c, lee);
    cuadre.bind(QStringLiteral("id"), idFicha)
        .bind(QStringLiteral("idempresa"), sesionBusqueda().IDEmpresa)
        .bind(QStringLiteral("nummovimiento"), numMovimiento);
    qv::db::Pipeline envio(c);
    const qv::db::Answer escrito = qv::db::queueAnswer(escribe);
    const qv::db::Answer leido = qv::db::queueAnswer(cuadre);
    // Has to come before escrito and leido are read, since a queued query has no result until the
    // pipeline is completed.
    envio.finish();
    CierreFicha r;
    r.paso = escrito.rows().rowCount() > 0;
    r.descuadrada =
        fichaDescuadrada(leido.field(QStringLiteral("cantidadpagada")), leido.field(QStringLiteral("totalficha")));
    // A movement without entries yields null; diferenciaMovimiento then keeps its initial value.
    if (const qv::db::Field d = leido.field(QStringLiteral("diferencia")); !d.isNull())
        r.diferenciaMovimiento = d.asCurrency();
    return r;
}

// Adds up the deposit's vouchers afresh instead of reading the stored totaldeposito that
// AsignaTotalFicha adjusts. A negative sum comes back as zero.
qv::Currency Tfunc::TotalDeposito(int idDeposito) {
    LecturaBusqueda l(
        consulta("SELECT SUM(totalficha) AS totaldeposito FROM vista_fichas_deposito WHERE iddeposito = :id"));
    l.bind("id", idDeposito);
    if (!l.abre("totaldeposito")) return {};
    const qv::Currency c = l.importe("totaldeposito");
    return c > qv::Currency() ? c : qv::Currency();
}

// Sets a voucher's total and shifts the stored total of the deposit holding it by the same
// difference. In a deposit of 1000, a voucher going from 300 to 450 gives 1000 + 450 - 300 = 1150.
// Returns 1 once both changes are committed, or 0 with MensajeError set.
int Tfunc::AsignaTotalFicha(int idFicha, qv::Currency total) {
    // The voucher's monthly report moves by what the voucher's total moves,
    // in one unit with it.
    qv::db::Transaction unidad(dbmAdministrativo->cnnAdministrativo);
    {
        // Must run before the voucher's own update, because the subselect needs the old
        // totalficha. In the reverse order it would read the new total, the difference would be 0
        // and the deposit would not move. A voucher in no deposit changes no row here, and that is
        // not an error.
        qv::db::Query &r = consulta(R"(UPDATE depositos SET totaldeposito = totaldeposito + :total - COALESCE((
    SELECT totalficha FROM "fichas deposito" WHERE idficha = :idficha AND idempresa = :idempresa), 0)
WHERE iddeposito IN (SELECT d.iddeposito FROM "depositos detalles" d JOIN "fichas deposito" f
    ON f.idficha = d.idficha WHERE d.idficha = :idficha AND f.idempresa = :idempresa))");
        r.bind("total", total).bind("idficha", idFicha).bind("idempresa", sesionBusqueda().IDEmpresa);
        r.exec();
    }
    qv::db::Query &q = consulta(R"(UPDATE "fichas deposito" SET totalficha = :total
WHERE idficha = :idficha AND idempresa = :idempresa)");
    q.bind("total", total).bind("idficha", idFicha).bind("idempresa", sesionBusqueda().IDEmpresa);
    // A voucher of no company's or another's: nothing done, nothing kept.
    if (q.exec() <= 0) {
        MensajeError = QStringLiteral("No se encontró la ficha de depósito. ");
        return 0;
    }
    unidad.commit();
    return 1;
}

// The line must belong to the voucher and the voucher to the current company; otherwise no row
// changes and the result is 0 with a message. Success leaves MensajeError as it was, so callers
// should go by the return value.
int Tfunc::ActualizaComisionFichaDetalle(int idFicha, int idFichaDetalle, int idComision) {
    qv::db::Query &q = consulta(R"(UPDATE "fichas deposito detalles" SET idcomision = :idcomision
WHERE idficha = :idficha AND idfichadetalle = :idfichadetalle
  AND idficha IN (SELECT idficha FROM "fichas deposito" WHERE idempresa = :idempresa))");
    q.bind("idcomision", idComision).bind("idficha", idFicha).bind("idfichadetalle", idFichaDetalle);
    q.bind("idempresa", sesionBusqueda().IDEmpresa);
    if (q.exec() > 0) return 1;
    MensajeError = QStringLiteral("No se encontró el detalle de la ficha de depósito de la comisión. ");
    return 0;
}

// The operation type decides which column idDocumento is compared with, since each kind of
// document has its own ids: 42 is an idgasto under "Gastos directos" but an idcajachica under
// "Reembolso caja chica". A type not listed returns false without a query.
bool Tfunc::DocumentoTieneCheque(const QString &tipoOperacion, int idDocumento) {
    const char *sql = nullptr;
    if (tipoOperacion == QLatin1String("Proveedores de Bienes") ||
        tipoOperacion == QLatin1String("Proveedores de Servicios"))
        sql =
            "SELECT idchequedetalle FROM vista_cheques_detalles WHERE idfactura = :id ORDER BY idchequedetalle LIMIT 1";
    else if (tipoOperacion == QLatin1String("Gastos directos"))
        sql = "SELECT idchequedetalle FROM vista_cheques_detalles WHERE idgasto = :id ORDER BY idchequedetalle LIMIT 1";
    else if (tipoOperacion == QLatin1String("Reembolso caja chica"))
        sql =
            "SELECT idchequedetalle FROM vista_cheques_detalles WHERE idcajachica = :id "
            "ORDER BY idchequedetalle LIMIT 1";
    else if (tipoOperacion == QStringLiteral("Préstamos personales"))
        sql =
            "SELECT idchequedetalle FROM vista_cheques_detalles WHERE idprestamo = :id "
            "ORDER BY idchequedetalle LIMIT 1";
    else
        return false;
    LecturaBusqueda l(consulta(sql));
    l.bind("id", idDocumento);
    return l.abre("idchequedetalle") && l.positivo("idchequedetalle") > 0;
}

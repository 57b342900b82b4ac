// A statement's plain lines and bank commissions written together: each
// table's rows by one prepared statement run per row, the statements of a
// step sent without waiting for each answer (a few round trips for a
// month's lines on PostgreSQL instead of a dozen per commission), the
// numbers of every commission's payment and movement taken as one block
// each.  The rows are the ones the lines' own procedure calls write, in the
// same order, after the same checks (the statement lines' on one read of
// the statement); when a check or the database refuses a run anywhere, the
// save is undone whole and written again through those calls, which refuse
// it with their own message and row.
#include "treasury/GuardadoEstadoCuenta.h"

#include "data/CatalogosFirma.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/money/Rate.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace qv::treasury {

namespace {

// The codes whose lines write documents of their own besides the line.
bool conDocumentos(const LineaEstadoCuenta &l) {
    static const QStringList codigos{
        QStringLiteral("COM."),        QStringLiteral("ERROR BANCARIO"), QStringLiteral("CANCELACION COM"),
        QStringLiteral("IDE"),         QStringLiteral("ISR BANCARIO"),   QStringLiteral("TRAS INTERB SAL"),
        QStringLiteral("REEMB. COM."), QStringLiteral("INT.GAN"),        QStringLiteral("TRAS INTERB ENT"),
        QStringLiteral("CHDC"),        QStringLiteral("CHDP"),           QStringLiteral("PAGO PB"),
        QStringLiteral("INT.PB")};
    return codigos.contains(l.tipoMovimientoFijo);
}

// "INSERT INTO tabla (a,b,...) VALUES (:v0,:v1,...)" with `resto` after it.
QString insercion(const QString &tabla, const char *columnas, const QString &resto = {}) {
    const QString cols = QString::fromLatin1(columnas);
    QStringList marcas;
    for (qsizetype i = 0; i <= cols.count(u','); ++i) marcas << QStringLiteral(":v%1").arg(i);
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)%4").arg(tabla, cols, marcas.join(u','), resto);
}

// A text as a procedure call hands it over: a null text goes as the empty
// one (the columns take no NULL).
QVariant texto(const QVariant &v) {
    return v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
}

void enlaza(db::Query &q, std::initializer_list<QVariant> valores) {
    int i = 0;
    for (const QVariant &v : valores) q.bindAt(i++, texto(v));
}

const QString Edo = QStringLiteral("EDO CTA");

}  // namespace

// Whether line `n` goes into a run: a line that writes only itself, or a
// commission whose accounts and bank account are there (one that is not
// refuses through its own calls).
bool GuardadoEstadoCuenta::deLote(const std::vector<LineaEstadoCuenta> &lineas, std::size_t n) {
    if (porLlamadas) return false;
    const LineaEstadoCuenta &l = lineas[n];
    if (l.tipoMovimientoFijo != QLatin1String("COM.")) return !conDocumentos(l);
    const int cuenta = comisiones();
    if (cuenta < 1) return false;
    const bool conIVA = n + 1 < lineas.size() && lineas[n + 1].cargo > Currency();
    if (conIVA && cuentaIVA() < 1) return false;
    if (inicioCheques_ == -2) {
        db::Query q(func->Conexion(),
                    QStringLiteral("SELECT (SELECT iniciocheques FROM \"bancos cuentas\" WHERE idcuentacontable = :c) "
                                   "AS inicio, (SELECT clavecheque FROM \"tipos cheque\" WHERE tipocheque = :t) AS "
                                   "clave"));
        q.bind(QStringLiteral("c"), e_.idCuentaBanco).bind(QStringLiteral("t"), Edo);
        q.open();
        const db::Field inicio = q.field(QStringLiteral("inicio"));
        inicioCheques_ = inicio.isNull() ? -1 : inicio.asInt64();
        const db::Field clave = q.field(QStringLiteral("clave"));
        claveCheque_ = clave.isNull() ? Edo : clave.asString();
    }
    return inicioCheques_ >= 0;
}

bool GuardadoEstadoCuenta::guardaLote(std::vector<LineaEstadoCuenta> &lineas, std::vector<std::size_t> &lote,
                                      std::size_t &fila) {
    if (lote.empty()) return true;
    fila = lote.front();
    bool escrito = false;
    try {
        escrito = escribeLote(lineas, lote);
    } catch (const db::DbError &) {
        // Not lost: the save is undone and written again line by line,
        // whose calls meet the same refusal and say it.
        escrito = false;
    }
    lote.clear();
    if (!escrito) rehacer_ = true;
    return escrito;
}

// The checks of the run's statement lines as their procedure makes them (the
// statement is there, the movement type has a fixed name, a customer's
// returned cheque carries its voucher, number and bank, no line of the
// statement repeats the line's date, type, number, reference and amounts),
// on one read of the movement types and one of the statement's lines, the
// ones of this run added as they go; false when one of them would be
// refused.  Compared as the database compares them: texts exactly, the
// date by its moment, amounts by their ten-thousandths.
bool GuardadoEstadoCuenta::lineasAdmitidas(const std::vector<LineaEstadoCuenta> &lineas,
                                           const std::vector<std::size_t> &lote) const {
    db::Connection &c = func->Conexion();
    // The kinds' fixed codes are the session's catalogue's (read once per
    // session, data/CatalogosFirma.h); the statement's row and its lines are
    // read here, in one wait.
    if (!data::catalogos::hayTiposMovimiento(c)) return false;
    db::Query t(c, QStringLiteral("SELECT COUNT(*) AS estado FROM \"estados cuenta\" WHERE idestadocuenta = :e"));
    t.bind(QStringLiteral("e"), e_.idEstadoCuenta);
    db::Query q(c, QStringLiteral("SELECT fecha, idtipomovimiento, numero, referencia, cargo, abono FROM "
                                  "\"estados cuenta detalles\" WHERE idestadocuenta = :e"));
    q.bind(QStringLiteral("e"), e_.idEstadoCuenta);
    q.setFetchWhole(true);
    // One statement's row and its lines, by its key.
    t.setPlanKept(true);
    q.setPlanKept(true);
    db::Answer estado, detalles;
    {
        db::Pipeline juntas(c);
        estado = db::queueAnswer(t);
        detalles = db::queueAnswer(q);
        juntas.finish();
    }
    if (estado.rowCount() <= 0 || estado.integer(0, estado.column(QStringLiteral("estado"))) <= 0) return false;
    const auto clave = [](const QDateTime &fecha, int tipo, const QString &numero, const QString &referencia,
                          Currency cargo, Currency abono) {
        // Joined without arg(): a reference may hold "%1".
        const QChar s(0x1f);
        return fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + s + QString::number(tipo) + s +
               QString::number(numero.size()) + s + numero + s + referencia + s + QString::number(cargo.raw()) + s +
               QString::number(abono.raw());
    };
    QSet<QString> escritas;
    {
        const db::MemTable &filas = detalles.rows();
        for (int r = 0; r < filas.rowCount(); ++r)
            escritas.insert(clave(filas.fieldAt(r, QStringLiteral("fecha")).asDateTime(),
                                  filas.fieldAt(r, QStringLiteral("idtipomovimiento")).asInteger(),
                                  filas.fieldAt(r, QStringLiteral("numero")).asString(),
                                  filas.fieldAt(r, QStringLiteral("referencia")).asString(),
                                  filas.fieldAt(r, QStringLiteral("cargo")).asCurrency(),
                                  filas.fieldAt(r, QStringLiteral("abono")).asCurrency()));
    }
    for (std::size_t n : lote) {
        const LineaEstadoCuenta &l = lineas[n];
        const QString fijo = data::catalogos::fijoDeTipoMovimiento(c, l.idTipoMovimiento);
        if (fijo.isEmpty()) return false;
        const bool chequeCompleto = l.idFicha > 0 && l.idBancoCheque > 0 && !l.numero.trimmed().isEmpty();
        if (fijo == QLatin1String("CHDC") && !chequeCompleto) return false;
        const QString k = clave(QDate(e_.ejercicio, e_.mes, l.dia).startOfDay(), l.idTipoMovimiento, l.numero,
                                l.referencia, l.cargo, l.abono);
        if (escritas.contains(k)) return false;
        escritas.insert(k);
    }
    return true;
}

// The run's rows: payments, then their register rows, expenses, statement
// lines and payment lines, then the payments' concepts, the expenses'
// receipts and the lines' links; each step's statements sent together.  False when a
// line's check refuses it or a commission's line is not where it was
// written.
bool GuardadoEstadoCuenta::escribeLote(std::vector<LineaEstadoCuenta> &lineas, const std::vector<std::size_t> &lote) {
    if (!lineasAdmitidas(lineas, lote)) return false;
    db::Connection &c = func->Conexion();
    const int empresa = dbmAdministrativo->IDEmpresa, sucursal = dbmAdministrativo->IDSucursal;
    const QString usuario = dbmAdministrativo->NomUsuario;

    // The commissions of the run, with what their payments carry.
    struct Pago {
        std::size_t n = 0;
        qint64 numero = 0, movimiento = 0;
        Currency importe, iva, total;
        int cheque = 0, registro = 0, gasto = 0, detalle = 0;
        db::Answer aCheque, aRegistro, aGasto;
    };
    std::vector<Pago> pagos;
    for (std::size_t n : lote)
        if (lineas[n].tipoMovimientoFijo == QLatin1String("COM.")) {
            Pago p;
            p.n = n;
            p.importe = lineas[n].cargo;
            const Currency siguiente = n + 1 < lineas.size() ? lineas[n + 1].cargo : Currency();
            if (siguiente > Currency()) {
                p.iva = siguiente;
                p.total = func->Redondea2Decimales(p.importe + p.iva);
            } else {
                p.total = func->Redondea2Decimales(p.importe);
            }
            pagos.push_back(p);
        }
    // Their expense account, looked for only when the run holds one.
    const int cuenta = pagos.empty() ? 0 : comisiones();
    if (nomComisiones_.isNull() && cuenta > 0) nomComisiones_ = func->NomCuentaPorID(cuenta);
    const int idCuentaIVA = [&] {
        for (const Pago &p : pagos)
            if (!p.iva.isZero()) return cuentaIVA();
        return 0;
    }();
    if (!pagos.empty()) {
        const qint64 k = qint64(pagos.size());
        const qint64 numero = db::Numbering::nextBlock(c, QStringLiteral("cheques"), QStringLiteral("numcheque"), k,
                                                       {{QStringLiteral("idbancocuenta"), e_.idCuentaBanco},
                                                        {QStringLiteral("tipocheque"), Edo},
                                                        {QStringLiteral("ejercicio"), e_.ejercicio},
                                                        {QStringLiteral("mes"), e_.mes}});
        const qint64 movimiento =
            db::Numbering::nextBlock(c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"), k);
        for (std::size_t i = 0; i < pagos.size(); ++i) {
            pagos[i].numero = numero + qint64(i);
            pagos[i].movimiento = movimiento + qint64(i);
        }
    }
    const auto fechaDe = [&](std::size_t n) { return QDate(e_.ejercicio, e_.mes, lineas[n].dia).startOfDay(); };
    const auto descripcionDe = [&](const Pago &p) {
        return QStringLiteral("Edo Cta %1 - %2").arg(e_.mes).arg(p.numero);
    };

    // The payments.
    if (!pagos.empty()) {
        db::Query q(
            c, insercion(QStringLiteral("cheques"),
                         "idempresa,idsucursal,idbancocuenta,tipocheque,idtarjeta,numcheque,numchequecomp,ejercicio,"
                         "mes,fecha,totalcheque,beneficiario,descripcion,estadoregistro,iddeposito,posfechado,fechapos,"
                         "liberado,lineacaptura,idbancosatdest,numctadest,rfc,tipocambio,usuario",
                         QStringLiteral(" RETURNING idcheque")));
        db::Pipeline envio(c);
        for (Pago &p : pagos) {
            const QDateTime fecha = fechaDe(p.n);
            enlaza(q, {empresa,
                       sucursal,
                       e_.idCuentaBanco,
                       Edo,
                       0,
                       p.numero,
                       QStringLiteral("%1 %2").arg(claveCheque_).arg(p.numero).left(23),
                       fecha.date().year(),
                       fecha.date().month(),
                       fecha,
                       QVariant::fromValue(p.total),
                       e_.nomBanco,
                       descripcionDe(p),
                       QStringLiteral("Activo"),
                       0,
                       false,
                       QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                       false,
                       QString(),
                       0,
                       QString(),
                       QString(),
                       QVariant::fromValue(qv::Rate()),
                       usuario});
            p.aCheque = db::queueAnswer(q);
        }
        envio.finish();
        for (Pago &p : pagos) {
            p.cheque = p.aCheque.field(QStringLiteral("idcheque")).asInteger();
            if (p.cheque <= 0) return false;
        }
    }

    // Register rows, expenses, statement lines and payment lines.
    std::vector<db::Answer> detalles;
    detalles.reserve(lote.size());
    {
        db::Query registro(c, insercion(QStringLiteral("cheques registro"),
                                        "idcheque,fecharegistro,tiporegistro,estadoregistro,usuario",
                                        QStringLiteral(" RETURNING idchequeregistro")));
        db::Query gasto(c,
                        insercion(QStringLiteral("gastos"),
                                  "idempresa,idsucursal,numgasto,fecha,importe,importedescto,subtotal,iva,"
                                  "subtotalantret,retiva,retisr,total,idcheque,ieps,tipodocumento,iddocumento,usuario",
                                  QStringLiteral(" RETURNING idgasto")));
        db::Query detalle(c, insercion(QStringLiteral("estados cuenta detalles"),
                                       "idestadocuenta,fecha,idtipomovimiento,numero,referencia,cargo,abono,"
                                       "saldoactual,idcheque,idficha,idcliente,idproveedor,idprestamo,"
                                       "idacreedordiverso,idimpuesto,idbancocuenta,idchequeregistro,idbanco,usuario",
                                       QStringLiteral(" RETURNING idestadocuentadetalle")));
        db::Query lineaPago(
            c, insercion(
                   QStringLiteral("cheques detalles"),
                   "idcheque,idfactura,idfacturaregistro,idgasto,idgastoregistro,idcajachica,idcajachicaregistro,"
                   "idprestamo,idprestamoregistro,idimpuesto,idimpuestoregistro,idnomina,idnominaregistro,idpoliza,"
                   "idpolizaregistro,idacreedordiverso,idacreedordiversoregistro,iddeudordiverso,idanticipo,idcomision,"
                   "idcomisionregistro,idcuentacontable,cantidadpagada,idtipooperacion,idficha,referencia,usuario"));
        const int idTipoOperacion = pagos.empty() ? 0 : tipoOperacion(QStringLiteral("Gastos directos"));
        const auto pagoLinea = [&](int cheque, int cta, Currency v, const QString &ref) {
            // Nothing paid but the account: every document id of the line 0.
            lineaPago.bindAt(0, cheque);
            for (int k = 1; k <= 20; ++k) lineaPago.bindAt(k, 0);
            lineaPago.bindAt(21, cta).bindAt(22, QVariant::fromValue(v)).bindAt(23, idTipoOperacion);
            lineaPago.bindAt(24, 0).bindAt(25, texto(ref)).bindAt(26, texto(usuario));
            db::queue(lineaPago);
        };
        db::Pipeline envio(c);
        std::size_t siguientePago = 0;
        for (std::size_t n : lote) {
            const LineaEstadoCuenta &l = lineas[n];
            Pago *p = siguientePago < pagos.size() && pagos[siguientePago].n == n ? &pagos[siguientePago++] : nullptr;
            const QDateTime fecha = fechaDe(n);
            if (p) {
                enlaza(registro, {p->cheque, fecha, QStringLiteral("Alta"), QStringLiteral("Activo"), usuario});
                p->aRegistro = db::queueAnswer(registro);
                enlaza(gasto,
                       {empresa, sucursal, p->numero, fecha, QVariant::fromValue(p->importe),
                        QVariant::fromValue(Currency()), QVariant::fromValue(p->importe), QVariant::fromValue(p->iva),
                        QVariant::fromValue(p->total), QVariant::fromValue(Currency()), QVariant::fromValue(Currency()),
                        QVariant::fromValue(p->total), p->cheque, QVariant::fromValue(Currency()), QStringLiteral(""),
                        0, usuario});
                p->aGasto = db::queueAnswer(gasto);
            }
            // The IVA line shares its commission's payment; a commission's
            // own line is written linked to its payment, and found there
            // below.
            int idCheque = p ? p->cheque : l.idCheque;
            if (l.tipoMovimientoFijo == QLatin1String("IVA")) {
                const Pago *previo = siguientePago > 0 ? &pagos[siguientePago - 1] : nullptr;
                idCheque = n < 1 || lineas[n - 1].tipoMovimientoFijo != QLatin1String("COM.") ? 0
                           : previo && previo->n == n - 1                                     ? previo->cheque
                                                                                              : lineas[n - 1].idCheque;
            }
            enlaza(detalle, {e_.idEstadoCuenta, fecha, l.idTipoMovimiento, l.numero, l.referencia,
                             QVariant::fromValue(l.cargo), QVariant::fromValue(l.abono), QVariant::fromValue(l.saldo),
                             idCheque, l.idFicha, l.idCliente, l.idProveedor, l.idPrestamo, l.idAcreedorDiverso,
                             l.idImpuesto, l.idBancoCuenta, 0, l.idBancoCheque, usuario});
            detalles.push_back(db::queueAnswer(detalle));
            if (p) {
                pagoLinea(p->cheque, cuenta, p->importe, nomComisiones_);
                if (p->iva > Currency()) pagoLinea(p->cheque, idCuentaIVA, p->iva, QStringLiteral("IVA de Comisiones"));
            }
            if (l.tipoMovimientoFijo != QLatin1String("COM.")) lineas[n].idCheque = idCheque;
        }
        envio.finish();
    }
    for (Pago &p : pagos) {
        p.registro = p.aRegistro.field(QStringLiteral("idchequeregistro")).asInteger();
        p.gasto = p.aGasto.field(QStringLiteral("idgasto")).asInteger();
        if (p.registro <= 0 || p.gasto <= 0) return false;
    }
    for (std::size_t i = 0; i < lote.size(); ++i)
        if (detalles[i].field(QStringLiteral("idestadocuentadetalle")).asInt64() <= 0) return false;

    // Each payment's register row and concept, its expense's receipt and its
    // line's link.
    std::vector<db::Answer> ligas;
    if (!pagos.empty()) {
        // The register row and the concept in one change of the payment.
        db::Query cheque(c,
                         QStringLiteral("UPDATE cheques SET idchequeregistro = :r, concepto = :t WHERE idcheque = :c"));
        cheque.setPlanKept(true);  // the payment by its key
        db::Query comprobante(
            c, insercion(
                   QStringLiteral("gastos detalles"),
                   "idgasto,numfacturagasto,idtipogastond,usuario,descripcion,importe,importedescto,subtotal,"
                   "porcentajeiva,iva,subtotalantret,tieneretenciones,porcentajeretiva,porcentajeretisr,retiva,retisr,"
                   "total,idrfc,idcuentacontable,idcuentaiva,idcuentaretiva,idcuentaretisr,porcieps,ieps,serie,uuid"));
        // A commission's line where it was written, with its payment: one
        // that another hand moved meanwhile is not linked, and the line is
        // not saved (reconciliation would show the movement twice).
        db::Query liga(c, QStringLiteral("SELECT idcheque FROM \"estados cuenta detalles\" WHERE ") +
                              Tfunc::DetalleEdoCtaPorLlave());
        liga.setPlanKept(true);
        const Currency cero;
        db::Pipeline envio(c);
        std::size_t i = 0;
        for (Pago &p : pagos) {
            while (lote[i] != p.n) ++i;
            p.detalle = detalles[i].field(QStringLiteral("idestadocuentadetalle")).asInteger();
            const bool conIVA = p.iva > cero;
            enlaza(comprobante, {p.gasto,
                                 0,
                                 0,
                                 usuario,
                                 nomComisiones_,
                                 QVariant::fromValue(p.importe),
                                 QVariant::fromValue(cero),
                                 QVariant::fromValue(p.importe),
                                 QVariant::fromValue(conIVA ? e_.porcIVA : cero),
                                 QVariant::fromValue(p.iva),
                                 QVariant::fromValue(p.total),
                                 false,
                                 QVariant::fromValue(cero),
                                 QVariant::fromValue(cero),
                                 QVariant::fromValue(cero),
                                 QVariant::fromValue(cero),
                                 QVariant::fromValue(p.total),
                                 e_.idRFC,
                                 cuenta,
                                 conIVA ? idCuentaIVA : 0,
                                 0,
                                 0,
                                 0.0,
                                 QVariant::fromValue(cero),
                                 QString(),
                                 QString()});
            db::queue(comprobante);
            liga.bind(QStringLiteral("e"), e_.idEstadoCuenta).bind(QStringLiteral("d"), p.detalle);
            ligas.push_back(db::queueAnswer(liga));
            // What the payment's lines pay, as its concept call words it.
            QStringList partes;
            for (const QString &ref : {nomComisiones_, conIVA ? QStringLiteral("IVA de Comisiones") : QString()})
                if (const QString t = ref.trimmed(); !t.isEmpty() && !partes.contains(t)) partes << t;
            cheque.bind(QStringLiteral("r"), p.registro)
                .bind(QStringLiteral("t"),
                      partes.isEmpty() ? QStringLiteral("")
                                       : (QStringLiteral("Pago de ") + partes.join(QStringLiteral(", "))).left(1000))
                .bind(QStringLiteral("c"), p.cheque);
            db::queue(cheque);
        }
        envio.finish();
    }
    // The line is there, in its month, with the payment it was written with.
    for (std::size_t k = 0; k < ligas.size(); ++k)
        if (ligas[k].rows().isEmpty() || ligas[k].field(QStringLiteral("idcheque")).asInteger() != pagos[k].cheque)
            return false;

    // The movements, collected as each commission's own call collects them.
    const QString ch = QStringLiteral("CH"), edo = QStringLiteral("Edo Cta"), documento = QStringLiteral("Gastos D");
    for (const Pago &p : pagos) {
        linea_ = p.n;
        fecha_ = QDate(e_.ejercicio, e_.mes, lineas[p.n].dia);
        movimiento_ = int(p.movimiento);
        idPagoGenerado_ = p.cheque;
        const int numero = int(p.numero);
        const QString descripcion = descripcionDe(p);
        const QString abono = QStringLiteral("No se guardó el movimiento de abono al banco. ");
        posteo(abono, QStringLiteral("Abono"), e_.idCuentaBanco, p.importe, ch, p.cheque, ch, p.cheque, edo, numero,
               descripcion);
        if (p.iva > Currency())
            posteo(abono, QStringLiteral("Abono"), e_.idCuentaBanco, p.iva, ch, p.cheque, ch, p.cheque, edo, numero,
                   descripcion);
        const Currency porc = p.iva > Currency() ? e_.porcIVA : Currency();
        posteo(QStringLiteral(" No se guardó el movimiento de cargo a la subcuenta de Comisiones. "),
               QStringLiteral("Cargo"), cuenta, p.importe, documento, 0, ch, p.cheque, edo, numero, nomComisiones_,
               porc);
        if (p.iva > Currency())
            posteo(QStringLiteral(" No se guardó el movimiento de cargo a la subcuenta de IVA. "),
                   QStringLiteral("Cargo"), idCuentaIVA, p.iva, documento, 0, ch, p.cheque, edo, numero,
                   nomComisiones_);
    }
    for (std::size_t i = 0; i < lote.size(); ++i)
        lineas[lote[i]].idEstadoCtaDetalle = detalles[i].field(QStringLiteral("idestadocuentadetalle")).asInteger();
    for (const Pago &p : pagos) lineas[p.n].idCheque = p.cheque;
    return true;
}

}  // namespace qv::treasury

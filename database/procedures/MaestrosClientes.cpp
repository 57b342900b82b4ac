// Customer master: customers, senders and receivers with their subaccount
// and RFC register row, their CFDI payment data, bank accounts, carta porte
// locations, the starter customers of a company and customer-salesman links.
#include "database/procedures/MaestrosClientes.h"

#include "platform/db/Pipeline.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using namespace maestros;
// Compiled in one unit with the complement procedures, whose comp::existe is
// declared in this same scope: declared here too, the two stay overloads.
using maestros::existe;

// The refusal codes creaCliente gives when altaClientesInicio calls it, filled by position, so
// their order has to follow the fields of CodigosCliente. They are all negative, which is what
// lets a caller tell a refusal from a new customer's id. -113 and -110 each stand for two
// refusals, so the answer alone does not separate those.
constexpr CodigosCliente codigosInicio{-114, -113, -113, -112, -111, -110, -109, -110};

// Creates one customer from its column values.  Sales customers ("Cliente")
// get their subaccount under CLIENTES (CLIENTES DOLARES for dollars) at their
// number; senders and receivers of waybills carry no account, and number 0
// takes the next number of their type.
int creaCliente(db::ProcContext &ctx, Fila fila, const CodigosCliente &k) {
    // fila comes in by value: the steps below change the number and the type and add columns
    // without touching the caller's row.
    const QVariant empresa = de(fila, "idempresa"), moneda = de(fila, "idmoneda");
    const QString tipo = de(fila, "tipocliente").toString().trimmed();
    // This flag splits the two kinds of customer: a number of its own, a main account and a
    // subaccount are asked of "Cliente" alone, in capitals or not.
    const bool esCliente = tipo.compare(QLatin1String("Cliente"), Qt::CaseInsensitive) == 0;
    // The currency is checked first because the rest leans on it: it is part of what makes a
    // number unique and it picks the main account for the subaccount.
    if (moneda.toLongLong() <= 0 ||
        !existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM monedas WHERE idmoneda = :m"), {{"m", moneda}}))
        return k.sinMoneda;
    // Only senders and receivers are refused as "Extranjero"; a sales customer of that tipopersona
    // passes this test.
    if (!esCliente && de(fila, "tipopersona").toString().trimmed().compare(QLatin1String("Extranjero"),
                                                                           Qt::CaseInsensitive) == 0)
        return k.extranjero;
    // A missing number reads as 0 and is treated like a negative one: refused for a sales
    // customer, replaced by the next free number for the other types.
    qint64 numero = de(fila, "numcliente").toLongLong();
    if (numero <= 0) {
        if (esCliente) return k.numeroNoPositivo;
        // Company, type and currency are the same three columns the repeated-number check below
        // uses, so the number is drawn from the very series it is checked against.
        numero = ctx.nextNumber(QStringLiteral("clientes"), QStringLiteral("numcliente"),
                                {{QStringLiteral("idempresa"), empresa},
                                 {QStringLiteral("tipocliente"), tipo},
                                 {QStringLiteral("idmoneda"), moneda}});
        // The number is written over the entry already in the row, so the caller's row must carry
        // numcliente; a second entry would name the column twice in the insert.
        for (auto &[c, v] : fila)
            if (c == QLatin1String("numcliente")) v = numero;
    }
    // "numcliente > 0" (the number is positive here) lets the check read the
    // unique index of numbers, not every customer of the company.
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idempresa = :e AND tipocliente = :t "
                              "AND idmoneda = :m AND numcliente = :n AND numcliente > 0"),
               {{"e", empresa}, {"t", tipo}, {"m", moneda}, {"n", numero}}))
        return k.numeroRepetido;
    // Stays 0 for senders and receivers, who return before it would be used.
    qint64 mayor = 0;
    // The main account is looked up before the RFC register and the customer row are touched, so a
    // company without it is refused before either step.
    if (esCliente) {
        mayor = cuentaMayor(ctx.conn, empresa,
                            esDolares(ctx.conn, moneda) ? QStringLiteral("CLIENTES DOLARES") : QStringLiteral("CLIENTES"));
        if (mayor <= 0) return k.sinMayor;
    }
    const QString nombre = de(fila, "nomcliente").toString();
    // The register row has to come before the insert, since its id is stored in the customer row
    // as idrfc.
    const qint64 idrfc = registroRFC(ctx, de(fila, "rfc").toString(), nombre, de(fila, "tipopersona").toString(),
                                     false, true, de(fila, "usuario"));
    fila.emplace_back(QStringLiteral("idrfc"), idrfc);
    // The type is stored as trimmed above, the same text the repeated-number check compared. Given
    // " Cliente ", the row keeps "Cliente", and later searches for that type find it.
    for (auto &[c, v] : fila)
        if (c == QLatin1String("tipocliente")) v = tipo;
    // The customer goes in before the subaccount because abreSubcuenta needs the new id; the
    // account's id is then written back into the row by the update below. A refusal after this
    // point therefore comes with the customer row already inserted in the same call.
    const qint64 id = insertaFila(ctx, QStringLiteral("clientes"), QStringLiteral("idcliente"), fila);
    if (id <= 0) return k.noInsertado;
    if (!esCliente) return int(id);
    // The subaccount takes the customer's number as its position under the main account: customer
    // 15 in pesos asks for position 15 under CLIENTES. The position or the name can be taken there
    // even though the customer's number was free, hence the two special answers, tested ahead of
    // the general failure so that each keeps its own code.
    const qint64 cuenta = abreSubcuenta(ctx, mayor, numero, nombre, QStringLiteral("Cliente"), id);
    if (cuenta == PosicionOcupada) return k.numeroRepetido;
    if (cuenta == NombreOcupado) return k.nombreRepetido;
    if (cuenta <= 0) return k.noActualizado;
    // Exactly one row must change; any other count means the customer was left without its account
    // and is answered as a failure.
    if (ejecuta(ctx.conn, QStringLiteral("UPDATE clientes SET idcuentacontable = :c WHERE idcliente = :i"),
                {{"c", cuenta}, {"i", id}}) != 1)
        return k.noActualizado;
    return int(id);
}

}  // namespace

namespace maestros {

// Builds the column row of a new customer from the call's parameters, in the form creaCliente
// expects. Each parameter goes to the column of its name without the "p", in lower case:
// pNumCliente becomes numcliente, which creaCliente looks up by that name. A parameter added to
// the procedure reaches the table only if it is also listed here.
Fila filaAltaClientes(db::ProcContext &ctx) {
    Fila fila = filaDeParametros(
        ctx, {"pNumCliente", "pIDMoneda", "pPaterno", "pMaterno", "pNombre", "pNomCliente", "pTieneSucursales",
              "pRFC", "pEsMatriz", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal",
              "pLocalidad", "pDelegacion", "pEstado", "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail",
              "pTipoPersona", "pTipoCliente", "pDiasCondPago", "pDiasCondEntrega", "pDiasProntoPago",
              "pDescProntoPago", "pLimiteCredito", "pFechaRegistro", "pIDEmpresa", "pIDSucursal", "pNumProvAsignado",
              "pTipoAddenda", "pUsuario", "pEsAutoconsumo", "pIDCatEstado", "pIDCatPais", "pNumRegIdTrib",
              "pIDCatCPColonia", "pIDCatCPLocalidad", "pIDCatCPMunicipio", "pIDCatRegimen", "pIDCatSociedad"},
        {{"pIDCatRegimen", "idcatregimen"}});
    // The values after the user are optional: a null one is stored as 0 or empty.
    for (auto &[c, v] : fila)
        if (v.isNull()) v = c == QLatin1String("numregidtrib") ? QVariant(QStringLiteral("")) : QVariant(0);
    // A null number or currency leaves here as 0, so creaCliente refuses the missing currency and,
    // for a sender or receiver, reads the missing number as a request for the next one.
    return fila;
}

}  // namespace maestros

namespace {

// Answers the new idcliente, or one of the codes in codigosAlta when creaCliente refuses the row.
int altaClientes(db::ProcContext &ctx) {
    return creaCliente(ctx, filaAltaClientes(ctx), codigosAlta);
}

// The starter customers of a company: the general public (number 1) and the
// foreign customer (number 2), each only when its number is still free.
int altaClientesInicio(db::ProcContext &ctx) {
    // Both starter customers share this company and currency, so the procedure can run once for
    // each currency of a company and find the numbers free again.
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa")), moneda = ctx.value(QStringLiteral("pIDMoneda"));
    struct Inicial {
        int numero;
        const char *nombre, *rfc, *tipoPersona;
    };
    // The two RFCs are the generic ones the SAT sets aside for sales to the general public and to
    // foreign customers, so they do not identify a single taxpayer.
    const Inicial iniciales[] = {{1, "PUBLICO EN GENERAL", "XAXX010101000", "Moral"},
                                 {2, "CLIENTE EXTRANJERO", "XEXX010101000", "Moral"}};
    // The answer when both numbers are already taken: a repeated run creates nothing and still
    // reports success. Otherwise the id of the last customer created is given.
    int ultimo = 1;
    for (const Inicial &c : iniciales) {
        // A taken number is skipped here because creaCliente would answer it as a repeated number
        // and end the loop. With number 1 in use and 2 free, only the foreign customer is created.
        if (existe(ctx.conn,
                   QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idempresa = :e AND tipocliente = 'Cliente' "
                                  "AND idmoneda = :m AND numcliente = :n"),
                   {{"e", empresa}, {"m", moneda}, {"n", c.numero}}))
            continue;
        // The type is fixed as "Cliente", so each starter customer also gets its subaccount, and
        // the company needs its main customer account before this runs.
        const Fila fila{{QStringLiteral("numcliente"), c.numero},
                        {QStringLiteral("idmoneda"), moneda},
                        {QStringLiteral("nomcliente"), QString::fromUtf8(c.nombre)},
                        {QStringLiteral("paterno"), QString::fromUtf8(c.nombre)},
                        {QStringLiteral("rfc"), QString::fromLatin1(c.rfc)},
                        {QStringLiteral("tipopersona"), QString::fromLatin1(c.tipoPersona)},
                        {QStringLiteral("tipocliente"), QStringLiteral("Cliente")},
                        {QStringLiteral("localidad"), ctx.value(QStringLiteral("pLocalidad"))},
                        {QStringLiteral("estado"), ctx.value(QStringLiteral("pEstado"))},
                        {QStringLiteral("pais"), ctx.value(QStringLiteral("pPais"))},
                        {QStringLiteral("fecharegistro"), ctx.value(QStringLiteral("pFechaRegistro"))},
                        {QStringLiteral("idempresa"), empresa},
                        {QStringLiteral("idsucursal"), ctx.value(QStringLiteral("pIDSucursal"))},
                        {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}};
        // The first refusal ends the loop: when customer 1 fails, customer 2 is not tried.
        const int r = creaCliente(ctx, fila, codigosInicio);
        if (r <= 0) return r;
        ultimo = r;
    }
    return ultimo;
}

// Changes an existing customer through modificaParte, which is told the table, its id and name
// columns and the parameters that carry them. Number, type, currency and company are not among the
// values changed here: they place the customer in its number series and its subaccount under a
// main account.
int modClientes(db::ProcContext &ctx) {
    static const Parte cliente{"clientes", "idcliente", "nomcliente", "pIDCliente", "pNomCliente", -149, false, true};
    // The row is handed over as a function, so modificaParte decides when the parameters are read.
    // The reference captures hold only while this call runs.
    return modificaParte(ctx, cliente, [&] {
        Fila fila = filaDeParametros(
            ctx, {"pPaterno", "pMaterno", "pNombre", "pNomCliente", "pRFC", "pTieneSucursales", "pEsMatriz", "pDomicilio",
                  "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal", "pLocalidad", "pDelegacion", "pEstado",
                  "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail", "pDiasCondPago", "pDiasProntoPago",
                  "pDescProntoPago", "pLimiteCredito", "pNumProvAsignado", "pTipoAddenda", "pUsuario", "pEsAutoConsumo",
                  "pIDCatEstado", "pIDCatPais", "pNumRegIdTrib", "pIDCatCPColonia", "pIDCatCPLocalidad",
                  "pIDCatCPMunicipio", "pIDCatRegimen", "pIDCatSociedad"},
            {{"pEsAutoConsumo", "esautoconsumo"}});
        // Null parts of the name become empty text, as a 0 would read as part of the name; any
        // other null becomes 0.
        for (auto &[c, v] : fila)
            if (v.isNull()) v = (c == QLatin1String("paterno") || c == QLatin1String("materno") ||
                                 c == QLatin1String("nombre"))
                                    ? QVariant(QString())
                                    : QVariant(0);
        return fila;
    });
}

// A customer taken out of use ("Baja") or back into it ("Activo").  The
// search windows list active customers only; one who still owes on an
// invoice stays active, so that collection can still find him.
int estadoClientes(db::ProcContext &ctx) {
    // Answers 1 when the state was written, 0 for an unknown customer, -151 for a state other than
    // the two known ones and -152 for a customer who still owes.
    const QVariant id = ctx.value(QStringLiteral("pIDCliente"));
    const QString estado = ctx.text(QStringLiteral("pEstado")).trimmed();
    // Capitals are ignored when reading the state, but the update writes its own fixed spelling:
    // "baja" is stored as "Baja", which searches by state can rely on.
    const bool baja = estado.compare(QLatin1String("Baja"), Qt::CaseInsensitive) == 0;
    if (!baja && estado.compare(QLatin1String("Activo"), Qt::CaseInsensitive) != 0) return -151;
    if (!existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idcliente = :i"), {{"i", id}}))
        return 0;
    // A single invoice with a balance is enough to refuse, while cancelled ones do not count: a
    // cancelled invoice of 500 lets the customer go, an open one with 0.50 left does not.
    // Reactivation skips this check.
    if (baja && existe(ctx.conn,
                       QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idcliente = :i "
                                      "AND estadofactura <> 'Cancelado' AND saldoapagar > 0"),
                       {{"i", id}}))
        return -152;
    // estadoregistro holds the state and tiporegistro the last movement, so a customer brought
    // back reads "Activo" and "Reactivacion". The leaving date is set on "Baja" and cleared to
    // null on return, so an active customer carries no old date.
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE clientes SET estadoregistro = :e, tiporegistro = :t, fechabaja = :f, "
                           "usuario = :u WHERE idcliente = :i"),
            {{"e", baja ? QStringLiteral("Baja") : QStringLiteral("Activo")},
             {"t", baja ? QStringLiteral("Baja") : QStringLiteral("Reactivacion")},
             {"f", baja ? QVariant(ahora()) : QVariant()},
             {"u", ctx.value(QStringLiteral("pUsuario"))},
             {"i", id}});
    return 1;
}

// Replaces the customer's payment data and answers the new row's id, 0 when the customer is
// unknown or a statement fails, and -110 when there is nothing to record. At least one of payment
// method, account, payment form or CFDI use must be given; pIDCatMetodoPago or pCondPago alone do
// not count.
int altaClientesMetodoPago(db::ProcContext &ctx) {
    if (ctx.text(QStringLiteral("pMetodoPago")).trimmed().isEmpty() &&
        ctx.text(QStringLiteral("pNumCtaPago")).trimmed().isEmpty() && ctx.integer(QStringLiteral("pIDCatFormaPago")) <= 0 &&
        ctx.integer(QStringLiteral("pIDCatUsoCFDI")) <= 0)
        return -110;
    const QVariant id = ctx.value(QStringLiteral("pIDCliente"));
    // One row per customer: the last data recorded is the customer's default.
    // The customer's check, the old row's removal and the new row go together
    // (one wait on PostgreSQL); a refusal of either refuses the call, and a
    // customer that does not exist answers 0, which leaves nothing behind.
    const Fila fila = filaDeParametros(ctx, {"pIDCliente", "pMetodoPago", "pNumCtaPago", "pUsuario", "pIDCatUsoCFDI",
                                             "pIDCatFormaPago", "pIDCatMetodoPago", "pCondPago"});
    // This name is used twice and must be the same in both places: the insert text is built to
    // give this column back, and the answer is read by it.
    const QString idFila = QStringLiteral("idclientemetodopago");
    // Both results live outside the block because it fills them only once the answers have
    // arrived; after a failure they may still hold these starting values.
    qint64 nuevo = 0;
    bool existente = false;
    const bool ok = ctx.attempt([&] {
        // The three statements are queued, not waited for one by one, so their order here is the
        // order they run in: the removal must precede the insert, or it would take the new row as
        // well.
        db::Pipeline envio(ctx.conn);
        db::Query cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idcliente = :i"));
        cuenta.bind(QStringLiteral("i"), id);
        const db::Answer cliente = db::queueAnswer(cuenta);
        db::Query borra(ctx.conn, QStringLiteral("DELETE FROM \"clientes metodo pago\" WHERE idcliente = :i"));
        borra.bind(QStringLiteral("i"), id);
        db::queue(borra);
        // The insert text and the values both follow the order of fila, and the values are bound
        // by position, so the row must not change between the two.
        db::Query alta(ctx.conn, conta::textoInsercion(QStringLiteral("clientes metodo pago"), fila, idFila));
        for (std::size_t i = 0; i < fila.size(); ++i) alta.bindAt(int(i), fila[i].second);
        const db::Answer respuesta = db::queueAnswer(alta);
        // The queued answers can be read only after finish, so both reads stay below it.
        envio.finish();
        existente = cliente.field(QStringLiteral("n")).asInt64() > 0;
        nuevo = respuesta.field(idFila).asInt64();
    });
    // The insert is sent before the customer's count is known, so a new id is not proof enough:
    // all three conditions must hold for the id to be given.
    return ok && existente && nuevo > 0 ? int(nuevo) : 0;
}

// Records a bank account of the customer and answers its row id, whether new or already there. An
// empty account gives -110, and an unknown customer or a failed insert gives 0.
int altaClientesCtaBanco(db::ProcContext &ctx) {
    const QString cuenta = ctx.text(QStringLiteral("pCtaBanco")).trimmed();
    if (cuenta.isEmpty()) return -110;
    const QVariant id = ctx.value(QStringLiteral("pIDCliente"));
    if (!existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idcliente = :i"), {{"i", id}}))
        return 0;
    // The same account of the customer is recorded once.
    const qint64 existente =
        valor(ctx.conn,
              QStringLiteral("SELECT MIN(idclientectabanco) AS id FROM \"clientes ctabanco\" WHERE idcliente = :i "
                             "AND trim(cuentabanco) = :c AND activo = 1"),
              {{"i", id}, {"c", cuenta}}, 0)
            .toLongLong();
    // The row already recorded is answered as it stands; the bank, CLABE and other values of this
    // call do not change it. Only active rows are compared, so an account out of use is recorded
    // again as a new row.
    if (existente > 0) return int(existente);
    // Accounts are numbered within each customer, so two customers can both have an account 1.
    const qint64 numero = ctx.nextNumber(QStringLiteral("clientes ctabanco"), QStringLiteral("numctabanco"),
                                         {{QStringLiteral("idcliente"), id}});
    // The account column is called cuentabanco, not ctabanco, so the pair names it. The value
    // comes from the parameter rather than from the trimmed cuenta, which is why the search above
    // trims the stored side too.
    Fila fila = filaDeParametros(ctx, {"pIDCliente", "pRFCCtaBanco", "pNomBancoExt", "pNomBancoOrd", "pCtaBanco",
                                       "pIDBancoSAT", "pClabe", "pUsuario"},
                                 {{"pCtaBanco", "cuentabanco"}});
    fila.emplace_back(QStringLiteral("numctabanco"), numero);
    const qint64 r = insertaFila(ctx, QStringLiteral("clientes ctabanco"), QStringLiteral("idclientectabanco"), fila);
    return r > 0 ? int(r) : 0;
}

// A location of the customer: number 0 records a new one under the next
// number of its type; a kept number rewrites that location.
int altaClienteUbicacion(db::ProcContext &ctx) {
    // Answers the row id of the location; an unknown customer, a failed removal and a failed
    // insert all give -10002.
    const QVariant id = ctx.value(QStringLiteral("pIDCliente"));
    if (!existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idcliente = :i"), {{"i", id}}))
        return -10002;
    const QVariant tipo = ctx.value(QStringLiteral("pTipoUbicacion"));
    // Only a number above 0 means a kept location; a negative one is handled like 0 and gets a new
    // number.
    qint64 numero = ctx.int64(QStringLiteral("pNumUbicacion"));
    // The columns for the two street numbers are spelled out in full in this table, unlike in
    // clientes, so the pairs name them.
    Fila fila = filaDeParametros(
        ctx, {"pCalle", "pNumExterior", "pNumInterior", "pColonia", "pLocalidad", "pReferencia", "pMunicipio",
              "pEstado", "pCodigoPostal", "pIDCatEstado", "pIDCatCPColonia", "pIDCatCPLocalidad", "pIDCatCPMunicipio",
              "pIDCatPais", "pIDPais", "pUsuario"},
        {{"pNumExterior", "numeroexterior"}, {"pNumInterior", "numerointerior"}});
    // This runs before customer, type and number are added below, so those three are stored just
    // as they were given or found.
    for (auto &[c, v] : fila)
        if (v.isNull()) v = 0;
    // Rewriting is a removal followed by an insert, so the number stays but idclienteubicacion is
    // assigned anew, and whoever holds the old id must take the one returned. A number not on
    // record removes nothing and is then used as given: number 7 creates location 7.
    if (numero > 0) {
        bool ok = ctx.attempt([&] {
            ejecuta(ctx.conn,
                    QStringLiteral("DELETE FROM \"clientes ubicaciones\" WHERE idcliente = :i AND tipoubicacion = :t "
                                   "AND numubicacion = :n"),
                    {{"i", id}, {"t", tipo}, {"n", numero}});
        });
        // Without this stop a failed removal would be followed by the insert, leaving two
        // locations with the same number and type.
        if (!ok) return -10002;
    } else {
        // Each type of location has its own series within the customer, so the same number can
        // stand once under each type. The removal above filters by type for that reason.
        numero = ctx.nextNumber(QStringLiteral("clientes ubicaciones"), QStringLiteral("numubicacion"),
                                {{QStringLiteral("idcliente"), id}, {QStringLiteral("tipoubicacion"), tipo}});
    }
    fila.emplace_back(QStringLiteral("idcliente"), id);
    fila.emplace_back(QStringLiteral("tipoubicacion"), tipo);
    fila.emplace_back(QStringLiteral("numubicacion"), numero);
    const qint64 r =
        insertaFila(ctx, QStringLiteral("clientes ubicaciones"), QStringLiteral("idclienteubicacion"), fila);
    return r > 0 ? int(r) : -10002;
}

// The salesman who serves a customer, both by number (sales customers of any
// company); salesman 0 ends the customer's link.
int altaClienteVendedor(db::ProcContext &ctx) {
    // Answers the new link's id, 1 when the link was only ended, 0 when the customer or salesman
    // is not found or the insert fails, and -115 for numbers out of range.
    const qint64 numCliente = ctx.int64(QStringLiteral("pNumCliente"));
    const qint64 numVendedor = ctx.int64(QStringLiteral("pNumVendedor"));
    // Salesman 0 is allowed through, since it asks for the link to end: customer 12 with salesman
    // 0 passes, customer 12 with salesman -1 does not.
    if (numCliente <= 0 || numVendedor < 0) return -115;
    // Numbers repeat between companies and currencies; MIN settles on the lowest idcliente among
    // the sales customers that carry this one.
    const qint64 idCliente =
        valor(ctx.conn,
              QStringLiteral("SELECT MIN(idcliente) AS id FROM clientes WHERE numcliente = :n AND tipocliente = 'Cliente'"),
              {{"n", numCliente}}, 0)
            .toLongLong();
    if (idCliente <= 0) return 0;
    qint64 idVendedor = 0;
    // The salesman is looked up before the old link is ended, so an unknown number answers 0 and
    // the customer keeps the present salesman.
    if (numVendedor > 0) {
        idVendedor = valor(ctx.conn,
                           QStringLiteral("SELECT MIN(idvendedor) AS id FROM vendedores WHERE numvendedor = :n"),
                           {{"n", numVendedor}}, 0)
                         .toLongLong();
        if (idVendedor <= 0) return 0;
    }
    // Earlier links are switched off rather than deleted, which keeps the record of who served the
    // customer. This has to precede the insert, or it would switch off a new active link too.
    ejecuta(ctx.conn, QStringLiteral("UPDATE \"clientes vendedores\" SET activo = 0 WHERE idcliente = :c AND activo = 1"),
            {{"c", idCliente}});
    // idVendedor is still 0 only when salesman 0 was asked for; the answer is 1 even if the
    // customer had no active link to end.
    if (idVendedor == 0) return 1;
    const qint64 r = insertaFila(ctx, QStringLiteral("clientes vendedores"), QStringLiteral("idclientevendedor"),
                                 {{QStringLiteral("idcliente"), idCliente},
                                  {QStringLiteral("idvendedor"), idVendedor},
                                  {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}});
    return r > 0 ? int(r) : 0;
}

}  // namespace

// Ties each procedure name to its parameters and its body. The bodies fetch values by these names,
// so a parameter renamed here must also be renamed in the body or list that reads it.
void registraMaestrosClientes() {
    auto &r = db::ProcedureRegistry::instance();
    // The self-consumption flag is pEsAutoconsumo here and pEsAutoConsumo in stpModClientes;1;
    // each spelling matches the list its own body reads, so the two cannot be swapped.
    r.add(QStringLiteral("stpAltaClientes;1"),
          {{"pNumCliente", K::Integer},      {"pIDMoneda", K::Integer},       {"pPaterno", K::Text},
           {"pMaterno", K::Text},           {"pNombre", K::Text},            {"pNomCliente", K::Text},
           {"pTieneSucursales", K::Boolean}, {"pRFC", K::Text},              {"pEsMatriz", K::Boolean},
           {"pDomicilio", K::Text},         {"pNumExterior", K::Text},       {"pNumInterior", K::Text},
           {"pColonia", K::Text},           {"pCodigoPostal", K::Integer},   {"pLocalidad", K::Text},
           {"pDelegacion", K::Text},        {"pEstado", K::Text},            {"pPais", K::Text},
           {"pTelefono1", K::Text},         {"pTelefono2", K::Text},         {"pTelefono3", K::Text},
           {"pEmail", K::Text},             {"pTipoPersona", K::Text},       {"pTipoCliente", K::Text},
           {"pDiasCondPago", K::Currency},  {"pDiasCondEntrega", K::Currency}, {"pDiasProntoPago", K::Currency},
           {"pDescProntoPago", K::Currency}, {"pLimiteCredito", K::Currency}, {"pFechaRegistro", K::DateTime},
           {"pIDEmpresa", K::Integer},      {"pIDSucursal", K::Integer},     {"pNumProvAsignado", K::Text},
           {"pTipoAddenda", K::Text},       {"pUsuario", K::Text},           {"pEsAutoconsumo", K::Boolean},
           {"pIDCatEstado", K::Integer},    {"pIDCatPais", K::Integer},      {"pNumRegIdTrib", K::Text},
           {"pIDCatCPColonia", K::Integer}, {"pIDCatCPLocalidad", K::Integer}, {"pIDCatCPMunicipio", K::Integer},
           {"pIDCatRegimen", K::Integer},   {"pIDCatSociedad", K::Integer}},
          altaClientes);
    // Takes the customer by pIDCliente and has no number, currency, type or company parameter, in
    // line with what modClientes leaves unchanged.
    r.add(QStringLiteral("stpModClientes;1"),
          {{"pIDCliente", K::Integer},      {"pPaterno", K::Text},           {"pMaterno", K::Text},
           {"pNombre", K::Text},            {"pNomCliente", K::Text},        {"pRFC", K::Text},
           {"pTieneSucursales", K::Boolean}, {"pEsMatriz", K::Boolean},      {"pDomicilio", K::Text},
           {"pNumExterior", K::Text},       {"pNumInterior", K::Text},       {"pColonia", K::Text},
           {"pCodigoPostal", K::Integer},   {"pLocalidad", K::Text},         {"pDelegacion", K::Text},
           {"pEstado", K::Text},            {"pPais", K::Text},              {"pTelefono1", K::Text},
           {"pTelefono2", K::Text},         {"pTelefono3", K::Text},         {"pEmail", K::Text},
           {"pDiasCondPago", K::Currency},  {"pDiasProntoPago", K::Currency}, {"pDescProntoPago", K::Currency},
           {"pLimiteCredito", K::Currency}, {"pNumProvAsignado", K::Text},   {"pTipoAddenda", K::Text},
           {"pUsuario", K::Text},           {"pEsAutoConsumo", K::Boolean},  {"pIDCatEstado", K::Integer},
           {"pIDCatPais", K::Integer},      {"pNumRegIdTrib", K::Text},      {"pIDCatCPColonia", K::Integer},
           {"pIDCatCPLocalidad", K::Integer}, {"pIDCatCPMunicipio", K::Integer}, {"pIDCatRegimen", K::Integer},
           {"pIDCatSociedad", K::Integer}},
          modClientes);
    r.add(QStringLiteral("stpEstadoClientes;1"),
          {{"pIDCliente", K::Integer}, {"pEstado", K::Text}, {"pUsuario", K::Text}}, estadoClientes);
    r.add(QStringLiteral("stpAltaClientesMetodoPago;1"),
          {{"pIDCliente", K::Integer}, {"pMetodoPago", K::Text}, {"pNumCtaPago", K::Text}, {"pUsuario", K::Text},
           {"pIDCatUsoCFDI", K::Integer}, {"pIDCatFormaPago", K::Integer}, {"pIDCatMetodoPago", K::Integer},
           {"pCondPago", K::Text}},
          altaClientesMetodoPago);
    r.add(QStringLiteral("stpAltaClientesCtaBanco;1"),
          {{"pIDCliente", K::Integer}, {"pRFCCtaBanco", K::Text}, {"pNomBancoExt", K::Text}, {"pNomBancoOrd", K::Text},
           {"pCtaBanco", K::Text}, {"pIDBancoSAT", K::Integer}, {"pClabe", K::Text}, {"pUsuario", K::Text}},
          altaClientesCtaBanco);
    // The postal code is text here, so a location can keep a leading zero, as in 01000.
    r.add(QStringLiteral("stpAltaClienteUbicacion;1"),
          {{"pIDCliente", K::Integer},     {"pTipoUbicacion", K::Text},     {"pNumUbicacion", K::Integer},
           {"pCalle", K::Text},            {"pNumExterior", K::Text},       {"pNumInterior", K::Text},
           {"pColonia", K::Text},          {"pLocalidad", K::Text},         {"pReferencia", K::Text},
           {"pMunicipio", K::Text},        {"pEstado", K::Text},            {"pCodigoPostal", K::Text},
           {"pIDCatEstado", K::Integer},   {"pIDCatCPColonia", K::Integer}, {"pIDCatCPLocalidad", K::Integer},
           {"pIDCatCPMunicipio", K::Integer}, {"pIDCatPais", K::Integer},   {"pIDPais", K::Integer},
           {"pUsuario", K::Text}},
          altaClienteUbicacion);
    // No names or numbers are passed: the two starter customers are fixed in the body, and the
    // caller gives only the place, date, company, branch, currency and user they share.
    r.add(QStringLiteral("stpAltaClientesInicio;1"),
          {{"pIDMoneda", K::Integer}, {"pLocalidad", K::Text}, {"pEstado", K::Text}, {"pPais", K::Text},
           {"pFechaRegistro", K::DateTime}, {"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer},
           {"pUsuario", K::Text}},
          altaClientesInicio);
    maestros::registraAltaClientesBloque(r);
    // Takes the customer's number, where the payment, bank account and location procedures take
    // pIDCliente; passing an id here would pick another customer or none.
    r.add(QStringLiteral("stpAltaClienteVendedor;1"),
          {{"pNumCliente", K::Integer}, {"pNumVendedor", K::Integer}, {"pUsuario", K::Text}}, altaClienteVendedor);
}

}  // namespace qv::procedures

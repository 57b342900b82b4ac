// Company 1 branch 1 reads and writes only its own rows: every reader of the
// data layer gives the same answer with and without other companies' and
// branches' rows beside it, and every save leaves theirs as it found them.
// A new reader is one row of the tables of Lectores.cpp, a new save one row
// of the save table below (scripts/check-aislamiento holds the readers of the
// data layer to those tables).
#include "tests/aislamiento/FirmaDosEmpresas.h"
#include "tests/aislamiento/Lectores.h"
#include "tests/data/modules/ModulosFixture.h"

#include "data/Tfunc.h"
#include "reports/InformeCarga.h"

#include <functional>

namespace {

using qv::db::Query;
using qv::test::FirmaDosEmpresas;
using namespace qv::test;

class Aislamiento : public qv::test::ModulosDb {
protected:
    void SetUp() override {
        ModulosDb::SetUp();
        if (IsSkipped()) return;
        dbm_->EjercicioMin = 2010;
        dbm_->EjercicioMax = 2025;
        func->Reloj = [] { return QDate(2024, 6, 15); };
    }

    // The load reports of the firm, each as company/branch/number, by
    // number.
    QString informes() {
        Query q(business(), QStringLiteral("SELECT idempresa, idsucursal, numinforme FROM \"informe carga\" "
                                           "ORDER BY numinforme"));
        q.open();
        QStringList r;
        for (; !q.eof(); q.next())
            r << QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
        return r.join(u' ');
    }

    // What every reader gives company 1 branch 1 now, by name.
    QMap<QString, QString> lecturas() {
        QMap<QString, QString> out;
        for (const Consulta &c : consultas()) {
            Query &q = c.consulta();
            q.close();
            if (q.hasParam(QStringLiteral("pIDEmpresa"))) q.bind(QStringLiteral("pIDEmpresa"), 1);
            if (q.hasParam(QStringLiteral("pIDSucursal"))) q.bind(QStringLiteral("pIDSucursal"), 1);
            enlaza(q, c.parametros);
            q.open();
            out[QString::fromLatin1(c.nombre)] = vuelca(q);
            q.close();
        }
        for (const Lector &l : lectores()) out[QString::fromLatin1(l.nombre)] = l.lee();
        for (const Lector &l : busquedas()) out[QString::fromLatin1(l.nombre)] = l.lee();
        for (const Lector &l : busquedasPorNombre()) out[QString::fromLatin1(l.nombre)] = l.lee();
        return out;
    }

    void replica() {
        const QStringList fallas = FirmaDosEmpresas::replica(business());
        EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    }
};

}  // namespace

// The fixture is what it says: the second company holds a copy of every
// company row, each other branch a copy of every branch row, and a copied
// invoice's lines and register hang from the copy.
TEST_F(Aislamiento, TheOtherCompaniesAndBranchesHoldTheSameDocuments) {
    auto n = [&](const QString &sql) { return scalar(sql); };
    const qint64 clientes = n(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE idempresa = 1"));
    const qint64 facturas = n(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idempresa = 1 AND idsucursal = 1"));
    const qint64 lineas = n(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\""));
    // An account of the company's own copied once to company 2, a branch's
    // account twice (its two branches).
    const qint64 cuentas =
        n(QStringLiteral("SELECT COUNT(*) + SUM(CASE WHEN idsucursal = 1 THEN 1 ELSE 0 END) "
                         "FROM \"catalogo cuentas contables\" WHERE idempresa = 1"));
    ASSERT_GT(clientes, 0);
    ASSERT_GT(facturas, 0);
    ASSERT_GT(lineas, 0);
    replica();
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE idempresa = 2")), clientes);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idempresa = 2")), cuentas);
    for (const char *donde :
         {"idempresa = 1 AND idsucursal = 2", "idempresa = 2 AND idsucursal = 3", "idempresa = 2 AND idsucursal = 4"})
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE %1").arg(QLatin1String(donde))), facturas)
            << donde;
    // Four times the lines: company 1 branch 1's and three copies.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\"")), 4 * lineas);
    // A copied invoice names the copy of its customer, in its own company.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM facturas f JOIN clientes c ON c.idcliente = f.idcliente "
                               "WHERE f.idempresa <> c.idempresa")),
              0);
}

// Every reader gives company 1 branch 1 the same rows with and without the
// others' data beside it.
TEST_F(Aislamiento, EveryReaderGivesTheSameWithOrWithoutTheOthersData) {
    FirmaDosEmpresas::siembra(business());
    const QStringList sinSembrar = FirmaDosEmpresas::siembraDocumentos();
    ASSERT_TRUE(sinSembrar.isEmpty()) << sinSembrar.join(u'\n').toStdString();
    const QMap<QString, QString> solas = lecturas();
    // A reader that reads nothing proves nothing: every reader reads rows of
    // company 1 branch 1 but those listed, each with the reason.  A new
    // reader that reads nothing fails here until the fixture gives it rows
    // (or it is listed with its reason), and a listed one that reads rows
    // fails until it leaves the list.
    const QMap<QString, QString> &vacios = lectoresSinFilas();
    for (auto it = solas.cbegin(); it != solas.cend(); ++it) {
        const bool vacio = it.value().isEmpty() || it.value() == QLatin1String("0");
        if (vacio && !vacios.contains(it.key()))
            ADD_FAILURE() << it.key().toStdString() << " no lee nada de la empresa 1 sucursal 1";
        if (!vacio && vacios.contains(it.key()))
            ADD_FAILURE() << it.key().toStdString() << " ya lee filas: se quita de la lista de lectores sin filas";
    }
    for (auto it = vacios.cbegin(); it != vacios.cend(); ++it) {
        EXPECT_TRUE(solas.contains(it.key())) << it.key().toStdString() << ": no es un lector de la tabla";
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString() << ": sin razón";
    }
    // Load reports are numbered once across the firm: company 1 branch 1's
    // report 1 is the firm's only one before the copies.
    EXPECT_EQ(informes(), QStringLiteral("1/1/1"));
    replica();
    // Its copies take the firm's next numbers in the order they are written,
    // each the highest plus 1: company 1's second branch 1 + 1 = 2, company
    // 2's branches 3 and 4; the window then proposes 4 + 1 = 5.  Company 1's
    // readers of its report 1 read it alike below.
    EXPECT_EQ(informes(), QStringLiteral("1/1/1 1/2/2 2/3/3 2/4/4"));
    EXPECT_EQ(qv::reports::numeroInformeMostrado(), 5);
    const QMap<QString, QString> juntas = lecturas();
    for (auto it = solas.cbegin(); it != solas.cend(); ++it)
        if (juntas.value(it.key()) != it.value()) {
            // The rows more (or different) with the others' data, shown
            // briefly.
            QStringList nuevas;
            const QStringList antes = it.value().split(u'\n');
            for (const QString &f : juntas.value(it.key()).split(u'\n'))
                if (!antes.contains(f)) nuevas << f.left(120);
            ADD_FAILURE() << it.key().toStdString() << ": " << nuevas.size() << " filas de más, p. ej. "
                          << nuevas.mid(0, 2).join(QStringLiteral(" // ")).toStdString();
        }
}

// One save of the data layer run for company 1 branch 1.
struct Guardado {
    const char *nombre;
    std::function<int()> guarda;
    // False where the demo data may give the save nothing to do (a closing
    // with no movements): only the others' rows are checked.
    bool guardaAlgo = true;
};

// Every save leaves the other companies' and branches' rows as it found them.
TEST_F(Aislamiento, EverySaveLeavesTheOthersRowsAlone) {
    replica();
    const QList<Guardado> guardados = {
        // The SAT key of the products described so: company 1's only.
        {"ActualizarProductosClaves",
         [&] {
             Query q(business(), QStringLiteral("SELECT MIN(claveprodserv) AS c FROM \"cat claveprodserv\""));
             q.open();
             const QString clave = q.value(0).toString();
             Query p(business(), QStringLiteral("SELECT MIN(descripcion) AS d FROM productos WHERE idempresa = 1"));
             p.open();
             return func->ActualizarProductosClaves(p.value(0).toString(), clave);
         }},
        // Month closing, the opening balances and the yearly closing entries of
        // company 1.
        {"AltaCierresMes", [&] { return func->AltaCierresMes(2024, 6, true, QDateTime(QDate(2024, 6, 30), QTime())); }},
        {"EliminarSaldoInicial", [&] { return func->EliminarSaldoInicial(2024, 1); }, false},
        {"AltaSaldoInicial", [&] { return func->AltaSaldoInicial(2024, 1); }},
        {"CierreMensualIVA", [&] { return func->CierreMensualIVA(2024, 6); }, false},
        {"GenPolCierreRes", [&] { return func->GenPolCierreRes(2024); }, false},
        {"GeneraPolizaCierreImpuestos", [&] { return func->GeneraPolizaCierreImpuestos(2024); }, false},
        {"EjecutaUpdateFiltro",
         [&] { return qry->EjecutaUpdateFiltro(QStringLiteral("filtrofacturacion"), 1, 0) >= 0 ? 1 : 0; }},
    };
    for (const Guardado &g : guardados) {
        const QStringList antes = FirmaDosEmpresas::ajenas(business());
        const int r = g.guarda();
        if (g.guardaAlgo) {
            EXPECT_GT(r, 0) << g.nombre << ": " << func->MensajeError.toStdString();
        }
        const QStringList despues = FirmaDosEmpresas::ajenas(business());
        QStringList cambiadas;
        for (const QString &t : despues)
            if (!antes.contains(t)) cambiadas << t;
        EXPECT_TRUE(cambiadas.isEmpty()) << g.nombre << ": " << cambiadas.join(u' ').toStdString();
    }
}

// A lookup by a document's number finds company 1's documents only: the
// number is put on one document of company 2, and company 1's lookup of it
// finds nothing.  (The lookups by UUID answer "is this file registered in
// the firm?" before an import, on purpose across its companies: a CFDI has
// one issuer and one receiver, so a UUID another company holds is a file
// filed in the wrong company.)
TEST_F(Aislamiento, LookupsByNumberNeverFindAnotherCompanysDocument) {
    replica();
    auto marca = [&](const QString &sql) {
        Query q(business(), sql);
        return q.exec();
    };
    struct Busqueda {
        const char *nombre;
        const char *marca;  // puts the number on one document of company 2
        std::function<int()> busca;
    };
    const QList<Busqueda> marcadas = {
        // Company 2 gets a report of a number only it holds.
        {"IDInformeCargaPorNum",
         "INSERT INTO \"informe carga\" (idempresa, idsucursal, numinforme) VALUES (2, 3, 987654)",
         [&] { return func->IDInformeCargaPorNum(987654); }},
        // A report is found in its own branch: company 1's other branch's is
        // not this branch's.
        {"IDInformeCargaPorNum en otra sucursal",
         "INSERT INTO \"informe carga\" (idempresa, idsucursal, numinforme) VALUES (1, 2, 987653)",
         [&] { return func->IDInformeCargaPorNum(987653); }},
        {"IDFacturaClientePorNum",
         "UPDATE facturas SET numfactura = 987654 WHERE idfactura = (SELECT MIN(idfactura) FROM facturas "
         "WHERE idempresa = 2 AND tipofactura = 'Cliente')",
         [&] {
             Query q(business(), QStringLiteral("SELECT serie, eselectronica FROM facturas WHERE numfactura = 987654"));
             q.open();
             QString mensaje;
             return func->IDFacturaClientePorNum(987654, q.value(0).toString(), q.value(1).toInt() != 0, mensaje);
         }},
        // A number only company 2's record holds: a lookup that took the
        // lowest id of that number without the company would find it
        // whatever the order of the ids.
        {"IDClientePorNum",
         "UPDATE clientes SET numcliente = 987654 WHERE idcliente = (SELECT MIN(idcliente) FROM clientes "
         "WHERE idempresa = 2 AND tipocliente = 'Cliente')",
         [&] {
             int cuenta = 0;
             return func->IDClientePorNum(987654, QStringLiteral("Cliente"),
                                          int(scalar(QStringLiteral("SELECT idmoneda FROM clientes "
                                                                    "WHERE numcliente = 987654"))),
                                          cuenta) +
                    cuenta;
         }},
        {"IDProveedorPorNum",
         "UPDATE proveedores SET numproveedor = 987654 WHERE idproveedor = (SELECT MIN(idproveedor) "
         "FROM proveedores WHERE idempresa = 2)",
         [&] {
             Query q(business(),
                     QStringLiteral("SELECT idmoneda, tipoproveedor FROM proveedores WHERE numproveedor = 987654"));
             q.open();
             int cuenta = 0;
             return func->IDProveedorPorNum(987654, q.value(0).toInt(), q.value(1).toString(), cuenta) + cuenta;
         }},
        {"IDCamionPorNum",
         "UPDATE camiones SET numcamion = 987654 WHERE idcamion = (SELECT MIN(idcamion) FROM camiones "
         "WHERE idempresa = 2)",
         [&] { return func->IDCamionPorNum(987654); }},
        {"IDChoferPorNum",
         "UPDATE choferes SET numchofer = 987654 WHERE idchofer = (SELECT MIN(idchofer) FROM choferes "
         "WHERE idempresa = 2)",
         [&] { return func->IDChoferPorNum(987654); }},
        {"IDVendedorPorNum",
         "UPDATE vendedores SET numvendedor = 987654 WHERE idvendedor = (SELECT MIN(idvendedor) FROM vendedores "
         "WHERE idempresa = 2)",
         [&] { return func->IDVendedorPorNum(987654); }},
        {"IDRecoleccionPorNum",
         "UPDATE \"tipos recoleccion entrega\" SET numrecoleccion = 987654 WHERE idrecoleccion = "
         "(SELECT MIN(idrecoleccion) FROM \"tipos recoleccion entrega\" WHERE idempresa = 2)",
         [&] {
             return func->IDRecoleccionPorNum(QStringLiteral("Recolección"), 987654) +
                    func->IDRecoleccionPorNum(QStringLiteral("Entrega"), 987654);
         }},
    };
    for (const Busqueda &b : marcadas) {
        ASSERT_EQ(marca(QString::fromLatin1(b.marca)), 1) << b.nombre;
        EXPECT_EQ(b.busca(), 0) << b.nombre;
    }
}

// A lookup of a customer, supplier, product, driver, permit holder or account
// by its RFC, name or key finds company 1's own only (an account, branch 1's
// own): the value is put on one record of company 2 (its
// copy has a higher id than company 1's, so a lookup that merely preferred
// the company would still find it here), and company 1's lookup of it finds
// nothing.  An import or a CFDI of company 1 that found company 2's record
// would charge another company's customer and account.
TEST_F(Aislamiento, LookupsByRfcNameOrKeyNeverFindAnotherCompanysRecord) {
    replica();
    auto texto = [&](const QString &sql) {
        Query q(business(), sql);
        q.open();
        return q.value(0).toString();
    };
    // The other company's supplier marked, with its currency and kind.
    const QString proveedor2 = QStringLiteral("(SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 2)");
    auto monedaProv = [&] {
        return texto(QStringLiteral("SELECT idmoneda FROM proveedores WHERE idproveedor = %1").arg(proveedor2)).toInt();
    };
    auto tipoProv = [&] {
        return texto(QStringLiteral("SELECT tipoproveedor FROM proveedores WHERE idproveedor = %1").arg(proveedor2));
    };
    struct Busqueda {
        const char *nombre;
        QString marca;  // puts the value on one record of company 2
        std::function<int()> busca;
    };
    const QString cliente2 = QStringLiteral("(SELECT MIN(idcliente) FROM clientes WHERE idempresa = 2)");
    const QString producto2 = QStringLiteral("(SELECT MIN(idproducto) FROM productos WHERE idempresa = 2%1)");
    const QList<Busqueda> marcadas = {
        {"IDClientePorRFC",
         QStringLiteral("UPDATE clientes SET rfc = 'ZZZ010101ZZ1' WHERE idcliente = %1").arg(cliente2),
         [&] {
             int cuenta = 0;
             return func->IDClientePorRFC(QStringLiteral("ZZZ010101ZZ1"), cuenta) + cuenta;
         }},
        {"BuscaClientePorRFC",
         QStringLiteral("UPDATE clientes SET rfc = 'ZZZ010101ZZ2' WHERE idcliente = %1").arg(cliente2),
         [&] {
             int id = 0, numero = 0, cuenta = 0, idRFC = 0;
             QString nombre;
             return func->BuscaClientePorRFC(QStringLiteral("ZZZ010101ZZ2"), id, numero, cuenta, idRFC, nombre)
                        ? 1
                        : id + cuenta;
         }},
        {"IDClientePorNombre",
         QStringLiteral("UPDATE clientes SET nomcliente = 'CLIENTE SOLO DE LA EMPRESA 2' WHERE idcliente = %1")
             .arg(cliente2),
         [&] {
             int cuenta = 0;
             return func->IDClientePorNombre(QStringLiteral("Cliente solo de la empresa 2"), cuenta) + cuenta;
         }},
        {"IDProveedorPorRFC",
         QStringLiteral("UPDATE proveedores SET rfc = 'ZZZ010101ZZ3' WHERE idproveedor = %1").arg(proveedor2),
         [&] {
             int cuenta = 0;
             return func->IDProveedorPorRFC(QStringLiteral("ZZZ010101ZZ3"), monedaProv(), tipoProv(), cuenta) + cuenta;
         }},
        {"BuscaProveedorPorRFC",
         QStringLiteral("UPDATE proveedores SET rfc = 'ZZZ010101ZZ4' WHERE idproveedor = %1").arg(proveedor2),
         [&] {
             int id = 0, numero = 0, cuenta = 0, idRFC = 0;
             QString nombre;
             return func->BuscaProveedorPorRFC(QStringLiteral("ZZZ010101ZZ4"), tipoProv(), id, numero, cuenta, idRFC,
                                               nombre)
                        ? 1
                        : id + cuenta;
         }},
        {"IDProveedorPorNombre",
         QStringLiteral("UPDATE proveedores SET nomproveedor = 'PROVEEDOR SOLO DE LA EMPRESA 2' WHERE idproveedor = %1")
             .arg(proveedor2),
         [&] {
             int cuenta = 0;
             return func->IDProveedorPorNombre(QStringLiteral("PROVEEDOR SOLO DE LA EMPRESA 2"), monedaProv(),
                                               tipoProv(), cuenta) +
                    cuenta;
         }},
        {"BuscaProductoPorClave",
         QStringLiteral("UPDATE productos SET claveproducto = 'SOLOEMP2' WHERE idproducto = %1")
             .arg(producto2.arg(QString())),
         [&] {
             int cuenta = 0, prodServ = 0, unidad = 0;
             qv::Currency precio;
             QString nomCuenta, claveProdServ, descProdServ, claveUnidad, nomUnidad;
             return func->BuscaProductoPorClave(QStringLiteral("SOLOEMP2"), cuenta, nomCuenta, precio, prodServ,
                                                claveProdServ, descProdServ, unidad, claveUnidad, nomUnidad) +
                    cuenta;
         }},
        {"ProdServPorDescProducto",
         QStringLiteral("UPDATE productos SET descripcion = 'PRODUCTO SOLO DE LA EMPRESA 2' WHERE idproducto = %1")
             .arg(producto2.arg(QStringLiteral(" AND idcatalogoprodserv IS NOT NULL"))),
         [&] {
             int id = 0;
             QString clave;
             func->ProdServPorDescProducto(QStringLiteral("PRODUCTO SOLO DE LA EMPRESA 2"), id, clave);
             return id;
         }},
        {"IDChoferPorNombre",
         QStringLiteral("UPDATE choferes SET nomchofer = 'CHOFER SOLO DE LA EMPRESA 2' WHERE idchofer = "
                        "(SELECT MIN(idchofer) FROM choferes WHERE idempresa = 2)"),
         [&] { return func->IDChoferPorNombre(QStringLiteral("CHOFER SOLO DE LA EMPRESA 2")); }},
        {"IDPermisionarioPorClave",
         QStringLiteral("UPDATE permisionarios SET cvepermisionario = 'SOLOEMP2' WHERE idpermisionario = "
                        "(SELECT MIN(idpermisionario) FROM permisionarios WHERE idempresa = 2)"),
         [&] { return func->IDPermisionarioPorClave(QStringLiteral("SOLOEMP2")); }},
        // An account of company 1's other branch: the branch's chart is its own
        // (by name, by number and name).
        {"IDCuentaPorNombre",
         QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentacontable = 'CUENTA SOLO DE LA SUCURSAL 2' "
                        "WHERE idcuentacontable = (SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                        "WHERE idempresa = 1 AND idsucursal = 2 AND esctamayor = 1 AND esctatitulo = 0)"),
         [&] { return func->IDCuentaPorNombre(QStringLiteral("CUENTA SOLO DE LA SUCURSAL 2")); }},
        {"IDCuentaPorNumNom",
         QStringLiteral("UPDATE \"catalogo cuentas contables\" SET numcuentacontable = '987654', "
                        "nomcuentacontable = 'CUENTA 987654 DE LA SUCURSAL 2', nivelcuenta = 1 "
                        "WHERE idcuentacontable = (SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                        "WHERE idempresa = 1 AND idsucursal = 2 AND numcuentacontable <> '987654')"),
         [&] {
             return func->IDCuentaPorNumNom(QStringLiteral("987654"), QStringLiteral("CUENTA 987654 DE LA SUCURSAL 2"),
                                            1);
         }},
        {"IDCuentaPorNumNomAntecesor",
         QStringLiteral("UPDATE \"catalogo cuentas contables\" SET numcuentacontable = '987655', "
                        "nomcuentacontable = 'CUENTA 987655 DE LA SUCURSAL 2', nivelcuenta = 1, idantecesor = 0 "
                        "WHERE idcuentacontable = (SELECT MAX(idcuentacontable) FROM \"catalogo cuentas contables\" "
                        "WHERE idempresa = 1 AND idsucursal = 2)"),
         [&] {
             return func->IDCuentaPorNumNomAntecesor(QStringLiteral("987655"),
                                                     QStringLiteral("CUENTA 987655 DE LA SUCURSAL 2"), 1, 0);
         }},
    };
    for (const Busqueda &b : marcadas) {
        Query q(business(), b.marca);
        ASSERT_EQ(q.exec(), 1) << b.nombre;
        EXPECT_EQ(b.busca(), 0) << b.nombre;
    }
}

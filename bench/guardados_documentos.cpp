// Saves of a loan and of sales documents on the demo firm, each against the
// bare statements that write the same rows (bench/MismasFilas.h: the rows
// one save added, read back untimed and written again by one prepared
// INSERT per table in one commit).  Goal of each: the save at least half as
// fast as its bare statements (razon = insert_s / guardado_s >= 0.5).
//
// BM_GuardarPagoPrestamoBancario: a bank loan's month (9,000.00 of capital,
// 2,000.00 of interest, 100.00 of commissions and 336.00 of IVA charged by
// the bank in one automatic collection of 11,600.00, the 164.00 the bank
// charged above the breakdown booked as commissions): the entry, the
// transfer with its register row and payment line, the statement line, the
// movements under one number and the monthly detail, a new month each save.
//
// BM_GuardarPrestamoEntreEmpresas: a loan to a linked company (another demo
// firm, on SQLite its own file, on PostgreSQL its own database): a
// withdrawal of 10,000.00 plus 123.45 per save from the own bank account to
// the linked company's, the transfer, the debtor and their movements in the
// own books, the voucher, the creditor and their movements in the linked
// company's, the loan's record; both books' rows written again bare.
//
// BM_GuardarCotizacion: a ten-line quotation in pesos (quantities of 3.250
// to 12.250, prices of 1,234.56 less 7.89 per line, IVA at 16 %): header,
// its register row and its lines, each catalogue item's wording kept.
//
// BM_GuardarPrefactura: the same ten lines as a pre-invoice in pesos, each on
// a demo catalogue item and the first VENTAS subaccount with the SAT keys
// "84111506" / "E48": header, lines, each item's keys, the completion mark.
//
//   cmake --build build --target guardados_documentos && build/bench/guardados_documentos
// PostgreSQL too: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/guardados_documentos
#include "bench/DemoBench.h"
#include "bench/EsperasGuardado.h"
#include "bench/Meta.h"
#include "bench/MismasFilas.h"
#include "bench/Principal.h"
#include "data/Tqry.h"
#include "documents/CalculoCotizacion.h"
#include "documents/GuardadoPrefactura.h"
#include "sales/cotizacion/GuardadoCotizacion.h"
#include "treasury/prestamos/GuardadoPresBan.h"
#include "treasury/prestamos/GuardadoPresEntreEmp.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace qv;
using namespace qv::documents;

namespace {

bench::DemoBench demo;
int banco = 0, prestamo = 0, cliente = 0, vendedor = 0, pesos = 0;
std::vector<int> productos;

int unoBench(const QString &sql) {
    db::Query q(demo.conn(), sql);
    q.open();
    return q.eof() ? 0 : q.value(0).toInt();
}

// A subaccount under the major account with its fixed name (the chart's own
// when it has one).
int subcuenta(const char *mayor, const char *nombre, const char *fijo) {
    const int idMayor = func->IDCuentaPorNomFijo(QString::fromUtf8(mayor));
    if (const int existente = func->IDSubCuentaPorNomFijo(idMayor, QString::fromUtf8(fijo)); existente > 0)
        return existente;
    const int id = func->AltaSubCtas(idMayor, 0, QString::fromUtf8(nombre), false, false, false, false);
    if (id <= 0) throw std::runtime_error(func->MensajeError.toStdString());
    db::Query q(demo.conn(),
                QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :f WHERE idcuentacontable = :c"));
    q.bind(QStringLiteral("f"), QString::fromUtf8(fijo)).bind(QStringLiteral("c"), id);
    q.exec();
    return id;
}

std::unique_ptr<Tqry> consultas;
std::unique_ptr<test::DemoInstallation> otraFirma;
GuardadoPresEntreEmp::EmpresaLigada ligada;
GuardadoPresEntreEmp::CuentaBanco bancoPropio, bancoLigada;

// The linked company: another demo firm registered through the linked
// companies' settings, its connection open.
void preparaLigada() {
    demo.dbm->RazonSocial = QStringLiteral("Empresa Demo");
    demo.dbm->CveEmpresa = QStringLiteral("DEMO");
    otraFirma = std::make_unique<test::DemoInstallation>();
    if (!otraFirma->available()) throw std::runtime_error("sin segunda firma de demostración");
    const database::Endpoint ep = otraFirma->endpoint();
    const QString base = QString::fromLatin1(database::DemoFirmDatabase);
    {
        db::Connection c;
        database::DatabaseBuilder::connect(c, ep, base);
        c.execute(QStringLiteral("UPDATE empresas SET razonsocial = 'EMPRESA LIGADA'"));
    }
    const QString usuario = ep.user.isEmpty() ? QStringLiteral("prueba") : ep.user;
    const QString clave = ep.password.isEmpty() ? QStringLiteral("Clave'Ligada") : ep.password;
    if (func->AltaEmpresaLigada(QStringLiteral("Empresa Ligada"), QStringLiteral("LIGA"), ep.server, base, usuario,
                                clave, 0) <= 0)
        throw std::runtime_error(func->MensajeError.toStdString());
    const QVector<GuardadoPresEntreEmp::EmpresaLigada> empresas = GuardadoPresEntreEmp::Empresas();
    if (empresas.isEmpty()) throw std::runtime_error("sin empresa ligada");
    ligada = empresas.first();
    GuardadoPresEntreEmp g;
    if (!g.Conecta(ligada)) throw std::runtime_error(g.Mensaje.toStdString());
    const auto propias = GuardadoPresEntreEmp::Cuentas(demo.dbm->cnnAdministrativo);
    const auto ajenas = GuardadoPresEntreEmp::Cuentas(demo.dbm->cnnEmpresaLigada);
    if (propias.isEmpty() || ajenas.isEmpty()) throw std::runtime_error("sin cuentas de banco");
    bancoPropio = propias.first();
    bancoLigada = ajenas.first();
}

void prepara() {
    demo.abre();
    demo.dbm->PasarEjercicioActual = true;
    consultas = std::make_unique<Tqry>();
    qry = consultas.get();
    banco = unoBench(
        QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 AND numbanco = 1"));
    prestamo = subcuenta("PRESTAMOS BANCARIOS CORTO PLAZO", "Banco Demo Crédito", "Banco Demo Crédito");
    if (CuentasPresBan::Busca().comisiones <= 0)
        subcuenta("GASTOS ADMINISTRATIVOS", "Comisiones bancarias", "Comisiones bancarias");
    cliente = demo.cliente().id;
    vendedor = unoBench(QStringLiteral("SELECT idvendedor FROM vendedores WHERE idempresa = 1 AND numvendedor = 1"));
    pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    db::Query p(demo.conn(), QStringLiteral("SELECT idproducto FROM productos WHERE idempresa = 1 ORDER BY idproducto"));
    for (p.open(); !p.eof() && productos.size() < 10; p.next()) productos.push_back(p.value(0).toInt());
    preparaLigada();
}

Currency C(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// The loan's next month as the window holds it after its preview: a month
// of its own each save (from January 2011 on).
MesPresBan mesPrestamo;
void preparaMesPrestamo() {
    static int corrida = 0;
    const int ejercicio = 2011 + corrida / 12, mes = 1 + corrida % 12;
    ++corrida;
    MesPresBan m;
    CapturaPresBan &c = m.captura;
    c.idCuentaBanco = banco;
    c.idCuentaPrestamo = prestamo;
    c.ejercicio = ejercicio;
    c.mes = mes;
    c.fechaPoliza = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
    c.numPoliza = m.numMostrado = GuardadoPresBan::NumeroPropuesto(ejercicio, mes);
    c.capital = C("9000");
    c.intereses = C("2000");
    c.comisiones = C("100");
    c.iva = C("336");
    // 9,000 + 2,000 + 100 + 336 = 11,436; the bank collected 11,600.00.
    c.lineas = {{QDate(ejercicio, mes, 28), C("11600"), {}, QStringLiteral("Cobro Automatico Prestamo")}};
    m.bancoTexto = QStringLiteral("BANCO DEMO - 0001");
    m.limiteCredito = C("50000");
    CalculoPresBan::Vista(c, m.bancoTexto, QStringLiteral("Banco Demo Crédito")).aplicaA(c);
    mesPrestamo = m;
}

// "Guardar": the checks, then the save.
void guardaMesPrestamo() {
    GuardadoPresBan g;
    if (const QString t = g.Valida(mesPrestamo); !t.isEmpty()) throw std::runtime_error(t.toStdString());
    if (!g.Guarda(mesPrestamo)) throw std::runtime_error(g.Mensaje.toStdString());
}

void BM_GuardarPagoPrestamoBancario(benchmark::State &state) {
    bench::sinAbortar(state,
                      [&] { bench::contraSentenciasDesnudas(state, demo.conn(), guardaMesPrestamo, preparaMesPrestamo); });
}
BENCHMARK(BM_GuardarPagoPrestamoBancario)->Unit(benchmark::kMillisecond)->Iterations(1);

// A withdrawal as the window holds it: its day and amount move each save.
GuardadoPresEntreEmp::Retiro retiro;
void preparaRetiro() {
    static int corrida = 0;
    GuardadoPresEntreEmp::Retiro r;
    r.ligada = ligada;
    r.origen = bancoPropio;
    r.destino = bancoLigada;
    r.fecha = QDate(2024, 1, 2).addDays(corrida % 300);
    r.importe = C("10000") + C("123.45") * corrida;
    ++corrida;
    retiro = r;
}

void guardaRetiro() {
    GuardadoPresEntreEmp g;
    if (const QString t = g.ValidaRetiro(retiro); !t.isEmpty()) throw std::runtime_error(t.toStdString());
    if (!g.GuardaRetiro(retiro)) throw std::runtime_error(g.Mensaje.toStdString());
}

void BM_GuardarPrestamoEntreEmpresas(benchmark::State &state) {
    bench::sinAbortar(state, [&] {
        bench::contraSentenciasDesnudas(state, {&demo.dbm->cnnAdministrativo, &demo.dbm->cnnEmpresaLigada},
                                        guardaRetiro, preparaRetiro);
    });
}
BENCHMARK(BM_GuardarPrestamoEntreEmpresas)->Unit(benchmark::kMillisecond)->Iterations(1);

// Esperas por guardado: the round trips of each loan save on PostgreSQL, at
// most twelve (the saves above reach their bare statements' half only
// with their writes queued together).
void BM_EsperasPorGuardado_PagoPrestamoBancario(benchmark::State &state) {
    bench::sinAbortar(
        state, [&] { bench::esperasPorGuardado(state, {&demo.conn()}, guardaMesPrestamo, preparaMesPrestamo, 12); });
}
BENCHMARK(BM_EsperasPorGuardado_PagoPrestamoBancario)->Iterations(1);

void BM_EsperasPorGuardado_PrestamoEntreEmpresas(benchmark::State &state) {
    bench::sinAbortar(state, [&] {
        bench::esperasPorGuardado(state, {&demo.dbm->cnnAdministrativo, &demo.dbm->cnnEmpresaLigada}, guardaRetiro,
                                  preparaRetiro, 12);
    });
}
BENCHMARK(BM_EsperasPorGuardado_PrestamoEntreEmpresas)->Iterations(1);

// Ten lines: quantity 3.250 + i, price 1,234.56 - 7.89 i, IVA 16 %; a
// catalogue item where the demo has one, a new wording otherwise.
std::vector<LineaCotizacion> lineasCotizacion() {
    std::vector<LineaCotizacion> r;
    for (int i = 0; i < 10; ++i) {
        PartidaCapturada p;
        p.cantidad = Currency::fromString(QStringLiteral("%1.250").arg(3 + i));
        p.precio = C("1234.56") - C("7.89") * Currency(i);
        p.porcIVA = C("16");
        LineaCotizacion l = documents::calculaPartida(p);
        l.idProducto = i < int(productos.size()) ? productos[std::size_t(i)] : 0;
        l.redaccion = QStringLiteral("Servicio de mantenimiento preventivo %1").arg(i + 1);
        l.unidad = QStringLiteral("Servicio");
        r.push_back(l);
    }
    return r;
}

// The quotation as the window holds it: the number it shows.
sales::CabeceraCotizacion cabecera;
void preparaCotizacion() {
    sales::CabeceraCotizacion c;
    c.serie = QStringLiteral("BQ");
    c.numero = sales::numeroPropuestoCotizacion(c.serie);
    c.idCliente = cliente;
    c.idVendedor = vendedor;
    c.idMoneda = pesos;
    c.fecha = QDateTime(QDate(2024, 6, 14), QTime(10, 30));
    c.formaPago = QStringLiteral("03");
    c.metodoPago = QStringLiteral("PUE");
    c.lugarExp = QStringLiteral("66600");
    cabecera = c;
}

void guardaCotizacion() {
    static const std::vector<LineaCotizacion> lineas = lineasCotizacion();
    const sales::CotizacionGuardada r = sales::guardaCotizacion(cabecera, lineas);
    if (r.idCotizacion <= 0) throw std::runtime_error(r.mensaje.toStdString());
}

void BM_GuardarCotizacion(benchmark::State &state) {
    bench::sinAbortar(state,
                      [&] { bench::contraSentenciasDesnudas(state, demo.conn(), guardaCotizacion, preparaCotizacion); });
}
BENCHMARK(BM_GuardarCotizacion)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pre-invoice as the window hands it to its save: the number it shows,
// the quotation's ten lines with their SAT keys and sales subaccount.
documents::CabeceraPrefactura cabeceraPrefactura;
std::vector<documents::LineaPrefactura> lineasPrefactura;
void preparaPrefactura() {
    if (lineasPrefactura.empty()) {
        const int ventas = unoBench(QStringLiteral(
            "SELECT MIN(s.idcuentacontable) FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND s.esctamayor = 0 AND m.nomcuentafijo = "
            "'VENTAS'"));
        const int prodServ = unoBench(
            QStringLiteral("SELECT MIN(idcatalogoprodserv) FROM \"cat claveprodserv\" WHERE claveprodserv = '84111506'"));
        const int unidad =
            unoBench(QStringLiteral("SELECT MIN(idcatclaveunidad) FROM \"cat claveunidad\" WHERE claveunidad = 'E48'"));
        if (ventas <= 0 || productos.empty()) throw std::runtime_error("sin subcuenta de ventas o productos");
        int fila = 1;
        for (const LineaCotizacion &l : lineasCotizacion()) {
            documents::LineaPrefactura x;
            x.fila = fila++;
            TfuncPrefacturas::PrefacturaDetalle &d = x.detalle;
            d.idProducto = l.idProducto > 0 ? l.idProducto : productos.front();
            d.claveProducto = QString::number(d.idProducto);
            d.descripcion = l.redaccion;
            d.precioUnitario = l.precio;
            d.cantidad = l.cantidad;
            d.importe = l.importe;
            d.importeDescto = l.descuento;
            d.subtotal = l.subtotal;
            d.porcentajeIVA = l.porcIVA;
            d.iva = l.iva;
            d.totalPagar = l.total;
            d.idCatProdServ = prodServ;
            d.idCatClaveUnidad = unidad;
            d.idCatObjImp = 2;
            d.idCuentaContable = ventas;
            lineasPrefactura.push_back(x);
        }
    }
    documents::CabeceraPrefactura c;
    TfuncPrefacturas::Prefactura &p = c.datos;
    p.serie = QStringLiteral("BP");
    p.idCliente = cliente;
    p.idVendedor = vendedor;
    p.fecha = QDateTime(QDate(2024, 6, 14), QTime(10, 30));
    p.fechaVenc = p.fecha.addDays(30);
    p.lugarExp = QStringLiteral("66600");
    for (const documents::LineaPrefactura &l : lineasPrefactura) {
        p.subtotal += l.detalle.subtotal;
        p.iva += l.detalle.iva;
        p.totalPagar += l.detalle.totalPagar;
    }
    c.folioInicial = 1;
    c.numero = documents::numeroPropuestoPrefactura(p.tipoPrefactura, p.serie, c.folioInicial);
    c.folioPropuesto = p.folio = p.serie + QString::number(c.numero);
    cabeceraPrefactura = c;
}

void guardaPrefactura() {
    const documents::PrefacturaGuardada r = documents::guardaPrefactura(cabeceraPrefactura, lineasPrefactura);
    if (r.idPrefactura <= 0) throw std::runtime_error(r.mensaje.toStdString());
}

void BM_GuardarPrefactura(benchmark::State &state) {
    bench::sinAbortar(state,
                      [&] { bench::contraSentenciasDesnudas(state, demo.conn(), guardaPrefactura, preparaPrefactura); });
}
BENCHMARK(BM_GuardarPrefactura)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(argc, argv, prepara, [] {
        demo.dbm->cnnEmpresaLigada.disconnect();
        otraFirma.reset();
        qry = nullptr;
        consultas.reset();
        demo.cierra();
    });
}

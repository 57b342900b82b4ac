// The lookups of a record by its number the isolation test runs, each with
// a number company 1 branch 1 holds in the demo firm.
#include "tests/aislamiento/Lectores.h"

#include "data/Tfunc.h"

namespace qv::test {

// One lookup of a record by its number: the id it finds (and what it hands
// back), as text.
const QList<Lector> &busquedas() {
    static const QList<Lector> lista = {
        {"IDCamionPorNum", [] { return QString::number(func->IDCamionPorNum(1)); }},
        {"IDChequePorNumero",
         [] { return QString::number(func->IDChequePorNumero(1, 1, 0, 2024, 6, QStringLiteral("Cheque"))); }},
        {"IDChoferPorNum", [] { return QString::number(func->IDChoferPorNum(1)); }},
        {"IDClientePorNum",
         [] {
             QString out;
             for (int numero = 1; numero <= 5; ++numero) {
                 int cuenta = 0;
                 out += QString::number(func->IDClientePorNum(numero, QStringLiteral("Cliente"), 1, cuenta)) + u'/' +
                        QString::number(cuenta) + u' ';
             }
             return out;
         }},
        {"IDCuentaPorNumNom",
         [] {
             return QString::number(
                 func->IDCuentaPorNumNom(QStringLiteral("1"), QStringLiteral("ACTIVO CIRCULANTE"), 1));
         }},
        {"IDCuentaMuestraPorNumNom",
         [] {
             return QString::number(
                 func->IDCuentaMuestraPorNumNom(QStringLiteral("1"), QStringLiteral("ACTIVO CIRCULANTE"), 1));
         }},
        {"IDCuentaPorNumNomAntecesor",
         [] {
             return QString::number(
                 func->IDCuentaPorNumNomAntecesor(QStringLiteral("1"), QStringLiteral("ACTIVO CIRCULANTE"), 1, 0));
         }},
        {"IDDestinatarioPorNum", [] { return QString::number(func->IDDestinatarioPorNum(2)); }},
        {"IDRemitentePorNum", [] { return QString::number(func->IDRemitentePorNum(2)); }},
        {"IDFacturaClientePorNum",
         [] {
             QString mensaje;
             return QString::number(func->IDFacturaClientePorNum(1, QStringLiteral("A"), true, mensaje)) + mensaje;
         }},
        {"IDFacturaClientePorNumMes",
         [] {
             QString mensaje;
             return QString::number(
                        func->IDFacturaClientePorNumMes(1, 2024, 6, QStringLiteral("A"), true, 1, false, mensaje)) +
                    mensaje;
         }},
        {"IDFacturaClientePorNumFacComp",
         [] {
             QString mensaje;
             return QString::number(func->IDFacturaClientePorNumFacComp(QStringLiteral("A1"), mensaje)) + mensaje;
         }},
        {"IDFacturaPagoPorNum", [] { return QString::number(func->IDFacturaPagoPorNum(1, QStringLiteral("A"))); }},
        {"IDFacturaProveedorPorNum",
         [] { return QString::number(func->IDFacturaProveedorPorNum(1, 1, QString(), true, 1)); }},
        {"IDFacturaProveedorPorNumMes",
         [] { return QString::number(func->IDFacturaProveedorPorNumMes(1, 1, 2024, 6, QString(), true, 1)); }},
        {"IDFacturaProveedorPorNumFacComp",
         [] { return QString::number(func->IDFacturaProveedorPorNumFacComp(QStringLiteral("1"), 1)); }},
        {"IDFraccionPorNum", [] { return QString::number(func->IDFraccionPorNum(1)); }},
        {"IDInformeCargaPorNum", [] { return QString::number(func->IDInformeCargaPorNum(1)); }},
        {"IDManiobraPorNum", [] { return QString::number(func->IDManiobraPorNum(1)); }},
        {"IDNotaClientePorNum",
         [] {
             QString mensaje;
             return QString::number(
                        func->IDNotaClientePorNum(QStringLiteral("Credito"), 1, QStringLiteral("A"), true, mensaje)) +
                    mensaje;
         }},
        {"IDProductoPorNumDesc",
         [] {
             return QString::number(func->IDProductoPorNumDesc(QStringLiteral("Producto"), QStringLiteral("Cliente"),
                                                               QStringLiteral("Control de juego portátil"), 1));
         }},
        {"IDProveedorPorNum",
         [] {
             QString out;
             for (const char *tipo : {"Proveedor", "Acreedor", "Gastos"}) {
                 int cuenta = 0;
                 out += QString::number(func->IDProveedorPorNum(1, 1, QString::fromLatin1(tipo), cuenta)) + u'/' +
                        QString::number(cuenta) + u' ';
             }
             return out;
         }},
        {"IDRecoleccionPorNum",
         [] {
             return QString::number(func->IDRecoleccionPorNum(QStringLiteral("Recolección"), 1)) + u' ' +
                    QString::number(func->IDRecoleccionPorNum(QStringLiteral("Entrega"), 1));
         }},
        {"IDTipoCobroPorNum", [] { return QString::number(func->IDTipoCobroPorNum(1)); }},
        {"IDVendedorPorNum", [] { return QString::number(func->IDVendedorPorNum(1)); }},
    };
    return lista;
}

}  // namespace qv::test

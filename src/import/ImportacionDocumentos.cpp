#include "import/ImportacionDocumentos.h"

namespace qv::importacion {

ImportacionDocumentos::ImportacionDocumentos(Importacion &corrida) : i_(corrida) {}

bool ImportacionDocumentos::TieneRutina(const QString &tipo) {
    return tipo == u"Compras" || tipo == u"Cheques" || tipo == u"Depósitos" || tipo == u"Notas" ||
           tipo == u"Facturas (Ventas)" || tipo == u"Ventas Modificar Cliente" || tipo == u"Cancelar facturas";
}

bool ImportacionDocumentos::UltimaFila(int fila, const std::function<QString(int)> &llave, int &primera) const {
    const QString esta = llave(fila);
    int siguiente = fila + 1;
    while (siguiente <= i_.archivo_->filas && i_.filaEnBlanco(siguiente)) ++siguiente;
    if (siguiente <= i_.archivo_->filas && llave(siguiente) == esta) return false;
    primera = fila;
    for (int r = fila - 1; r >= 1; --r) {
        if (i_.filaEnBlanco(r)) continue;
        if (llave(r) != esta) break;
        primera = r;
    }
    return true;
}

FinImportacion ImportacionDocumentos::Ejecuta(const QString &tipo) {
    if (tipo == u"Compras") return Compras();
    if (tipo == u"Cheques") return Cheques();
    if (tipo == u"Depósitos") return Depositos();
    if (tipo == u"Notas") return Notas();
    if (tipo == u"Ventas Modificar Cliente") return CambiosVentas(false);
    if (tipo == u"Cancelar facturas") return CambiosVentas(true);
    if (tipo == u"Facturas (Ventas)") return i_.estado_.EsQUILMER ? VentasQuilmer() : Ventas();
    return FinImportacion::SinRutina;
}

}  // namespace qv::importacion

#include "import/ImportacionDocumentos.h"

namespace qv::importacion {

ImportacionDocumentos::ImportacionDocumentos(Importacion &corrida) : i_(corrida) {}

bool ImportacionDocumentos::TieneRutina(const QString &tipo) {
    return tipo == u"Compras" || tipo == u"Cheques" || tipo == u"Depósitos" || tipo == u"Notas" ||
           tipo == u"Facturas (Ventas)" || tipo == u"Ventas Modificar Cliente" || tipo == u"Cancelar facturas";
}

FinImportacion ImportacionDocumentos::Ejecuta(const QString &tipo) {
    if (tipo == u"Compras") return Compras();
    if (tipo == u"Cheques") return Cheques();
    if (tipo == u"Depósitos") return Depositos();
    if (tipo == u"Notas") return Notas();
    if (tipo == u"Ventas Modificar Cliente") return CambiosVentas(false);
    if (tipo == u"Cancelar facturas") return CambiosVentas(true);
    if (tipo == u"Facturas (Ventas)") {
        if (!i_.estado_.EsQUILMER) return Ventas();
        i_.errores_->usada = false;
        i_.Aviso = QStringLiteral(
            "La importación de facturas con el formato QUILMER no está disponible en esta versión; "
            "no se importó nada.");
        return FinImportacion::Detenida;
    }
    return FinImportacion::SinRutina;
}

}  // namespace qv::importacion

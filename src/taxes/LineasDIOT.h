#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

// The load file of the return of operations with third parties: one line per
// run of consecutive rows of a third party, each field followed by "|", 22
// fields for years up to 2024 and 53 after, amounts in whole pesos (half to
// even).  Fed row by row in the order the month's procedure returns them.
class LineasDIOT {
public:
    struct Renglon {
        int idRfc = 0;
        QString rfc, nombre, pais, tipoTercero;
        int tasa = 0;
        qv::Currency importe, retIva;
    };
    // The lookups a line needs: the operation type of a third party
    // ("03", "06", "85") and a country's suffix and nationality.
    struct Consultas {
        std::function<QString(int idRfc)> tipoOperacion;
        std::function<QString(const QString &pais)> sufijoPais;
        std::function<QString(const QString &pais)> nacionalidad;
    };

    LineasDIOT(int ejercicio, Consultas consultas);

    // Adds a row; a change of third party closes the previous one's line.
    void agrega(const Renglon &r);
    // Closes the last third party's line (after the last row).
    void termina();
    const QStringList &lineas() const { return lineas_; }

    // An amount in whole pesos, half to the even neighbour; "0" when not
    // greater than zero.
    static QString Pesos(qv::Currency importe);
    // The lines as the file holds them: each ended by CR LF, Windows-1252,
    // no byte-order mark.
    static QByteArray Contenido(const QStringList &lineas);
    // Writes the file whole or not at all; false (with the reason in
    // `error`) when it could not be written.
    static bool Escribe(const QString &ruta, const QStringList &lineas, QString *error = nullptr);

private:
    void cierra();
    static bool esExtranjero(const QString &tipo);

    int ejercicio_;
    Consultas consultas_;
    QStringList lineas_;
    bool hayTercero_ = false;
    Renglon ultimo_;
    qv::Currency b16_, b8_, b0_, bx_, ret_;
};

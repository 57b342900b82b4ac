#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

// The batch load file of the return of operations with third parties (DIOT)
// in the SAT's layouts: one line per run of consecutive rows of a third
// party, fields separated by "|", amounts in whole pesos (CFF art. 20) and
// left empty when zero.
//
// Returns up to 2024 (the DIOT 2019 import file): 24 fields, each followed
// by "|".  From 2025 (the portal's batch load): 54 fields in five blocks
// (the third party 1-7, the value of the acts paid 8-17, the creditable IVA
// 18-27, the IVA not creditable 28-47, additional data 48-54, the last being
// the statement that the receipts were given tax effects), joined by "|"
// with none before the first or after the last.
//
// Fed row by row in the order the month's procedure returns them.
class LineasDIOT {
public:
    struct Renglon {
        int idRfc = 0;
        QString rfc, nombre, pais, tipoTercero;
        int tasa = 0;
        // Acts exempt from IVA (LIVA arts. 9, 15, 20, 25), apart from 0 %.
        bool exento = false;
        qv::Currency importe, iva, retIva;
    };
    // The operation type of a third party ("03", "06", "85").
    struct Consultas {
        std::function<QString(int idRfc)> tipoOperacion;
        // The nationality the company keeps for a country name (the returns
        // up to 2024 carry it); the catalogue's is used when this gives none.
        std::function<QString(const QString &pais)> nacionalidad;
    };

    LineasDIOT(int ejercicio, Consultas consultas);

    // The month's taxable and exempt acts (the IVA computation's income
    // collected, 0 % among the taxable).  With exempt acts, the IVA paid to
    // each party from 2025 on goes in the fields of IVA associated with acts
    // for which a proportion was applied: the creditable share (LIVA art. 5
    // fr. V d)) and the rest as not creditable.  Without them (the default)
    // all of it is creditable as exclusively of taxed acts.
    void ponProporcion(qv::Currency gravados, qv::Currency exentos);
    // Adds a row; a change of third party closes the previous one's line.
    void agrega(const Renglon &r);
    // Closes the last third party's line (after the last row).
    void termina();
    const QStringList &lineas() const { return lineas_; }
    // Foreign third parties whose country of residence is missing or not in
    // the SAT's catalogue, or (from 2025) whose tax id is missing: the SAT
    // refuses their lines, so none is written.
    const QStringList &sinPais() const { return sinPais_; }
    // "Falta el país de residencia del proveedor extranjero <nombre>".
    static QString mensajeSinPais(const QString &nombre);
    // "Falta el número de identificación fiscal del proveedor extranjero <nombre>".
    static QString mensajeSinIdentificacion(const QString &nombre);

    // An amount in whole pesos by CFF art. 20: the amount to the cent, then
    // 1 to 50 cents down and 51 to 99 up; empty when not above zero.
    static QString Pesos(qv::Currency importe);
    // The lines as the file holds them, each ended by CR LF: Windows-1252
    // up to 2024 (the import program's), UTF-8 from 2025 (the portal's); no
    // byte-order mark.
    static QByteArray Contenido(const QStringList &lineas, int ejercicio);
    // Writes the file whole or not at all; false (with the reason in
    // `error`) when it could not be written.
    static bool Escribe(const QString &ruta, const QStringList &lineas, int ejercicio, QString *error);
    // The same in Windows-1252 (other text files of the tax windows).
    static bool Escribe(const QString &ruta, const QStringList &lineas, QString *error = nullptr) {
        return Escribe(ruta, lineas, 0, error);
    }

    // The generic RFC of operations with the public in general.
    static constexpr const char *kRfcGenerico = "XAXX010101000";

private:
    void cierra();

    int ejercicio_;
    Consultas consultas_;
    QStringList lineas_, sinPais_;
    bool hayTercero_ = false;
    qv::Currency gravados_, exentos_;
    Renglon ultimo_;
    // Values of acts paid by kind, the IVA paid on them and the IVA withheld.
    struct Sumas {
        qv::Currency b16, b8, b10, b0, exento, importado, importadoExento;
        qv::Currency iva16, iva8, ivaImportado, retencion;
    } s_;
};

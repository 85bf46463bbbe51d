// The default bar-code type of a boleto's bank, and when leaving a boleto bank field
// takes it again: a bank other than the one last looked up, or a row without a type.
// Entering the same bank keeps the chosen type; a bank without a default keeps it too.
#pragma once

#include <QString>

#include <optional>

namespace torka::modalidades {

// ID_TIPO_CODBAR of the bank's TORKA_FIN.TIPO_CODBAR row with CODIGO_BARRA_PADRAO = 1
// (the first when several); 0 when the bank has none. Database errors propagate.
double TipoCodBarPadrao(double banco, const QString& databaseName = QStringLiteral("Data_Base"));

struct TrocaTipoCodBar {
    bool consultado = false;          // the default was looked up (NovoCodBanco follows the bank)
    std::optional<double> novoTipo;   // the type to write, when the bank has a default
};
// bancoTexto is the bank field's text, banco its number, novoCodBanco the bank last
// looked up, tipoAtual the row's ID_TIPO_CODBAR (nullopt: none); padrao gives a bank's default.
template <typename Padrao>
TrocaTipoCodBar TrocaTipoCodBarDoBanco(const QString& bancoTexto, double banco, double novoCodBanco,
                                      std::optional<double> tipoAtual, Padrao padrao)
{
    TrocaTipoCodBar r;
    if ((bancoTexto.trimmed().isEmpty() || banco == novoCodBanco) && tipoAtual)
        return r;
    r.consultado = true;
    const double p = padrao(banco);
    if (p > 0)
        r.novoTipo = p;
    return r;
}

} // namespace torka::modalidades

#include "edoc/frame/certificados/PaginaCertificado.h"

#include <QStringList>

#include <array>

namespace torka::edoc::certificados {

namespace {

constexpr int Mantem = -1;

enum class Produtos { NaoConsulta, Consulta, ConsultaEDefine };

struct LinhaPagina {
    TipoDocumento tipo;
    const char* rotinas;  // the routine names, separated by ";"
    int linhas, colunas, lpi, cpi;
    Produtos produtos = Produtos::NaoConsulta;
    // The page of edible products, for the routines whose form depends on them.
    int linhasComestivel = Mantem, colunasComestivel = Mantem, lpiComestivel = Mantem;
};

// The forms as the installations registered them; a routine out of the table keeps the page
// (a certificate takes 44 lines).
const std::array<LinhaPagina, 18> Paginas = {{
    {TipoDocumento::Guia, "ex_impressao_guia_transito_oxdren_para", 51, Mantem, Mantem, Mantem},
    {TipoDocumento::Guia,
     "ex_impressao_guia_transito_melcardo;ex_ImpressaoGuiaTransitoMelcardoBrelo;ex_impressao_guia_transito_melcardo_castuna",
     57, 155, 8, 20},
    {TipoDocumento::Guia, "ex_impressao_guia_transito_brelo", Mantem, Mantem, 6, 20},
    {TipoDocumento::Guia, "ex_impressao_guia_transito_pradomar", 64, 160, 8, 17},
    {TipoDocumento::Guia, "ex_impressao_guia_transito_tavirel", 51, 136, 6, 17},
    {TipoDocumento::Guia, "ex_ImpressaoGuiaTransitoUlvestra", 48, 133, 6, 17},
    {TipoDocumento::Guia, "ex_impressao_guia_transito_zendaro", 64, 133, 8, 17},
    {TipoDocumento::Guia, "ex_impressao_guia_transito_quintera_morvenda", 48, Mantem, Mantem, Mantem},
    {TipoDocumento::Guia, "ex_impressao_guia_transito_kestrova", 44, 136, 6, 17, Produtos::ConsultaEDefine, 63, 140, 8},
    {TipoDocumento::Guia, "ex_impressao_guia_transito_pelvanta", 44, 136, 6, 17, Produtos::Consulta},
    {TipoDocumento::Certificado, "ex_impressao_certificado_sanitario_galdemor;ex_impressao_certificado_sanitario_oxdren_para",
     51, Mantem, Mantem, Mantem},
    {TipoDocumento::Certificado,
     "ex_impressao_certificado_sanitario_melcardo;ex_impressao_certificado_sanitario_quiloba;"
     "ex_impressao_certificado_sanitario_melcardo_castuna;ex_ImpressaoCertificadoSanitarioMelcardoBrelo;"
     "ex_impressao_certificado_sanitario_melcardo_telvira",
     57, 155, 8, 20},
    {TipoDocumento::Certificado, "ex_impressao_certificado_sanitario_pradomar", 64, 160, 8, 17},
    {TipoDocumento::Certificado, "ex_ImpressaoCertificadoSanitarioUlvestra", 48, 133, 6, 17},
    {TipoDocumento::Certificado, "ex_impressao_certificado_sanitario_zendaro", 64, 133, 8, 17},
    {TipoDocumento::Certificado, "ex_impressao_certificado_sanitario_kestrova", 44, 136, 6, 17},
    {TipoDocumento::Certificado, "ex_impressao_certificado_sanitario_pelvanta", 48, 136, 6, 17},
    // Any other certificate routine: 44 lines, the rest kept.
    {TipoDocumento::Certificado, "", 44, Mantem, Mantem, Mantem},
}};

bool nomeia(const LinhaPagina& linha, const QString& rotina)
{
    const QStringList nomes = QString::fromLatin1(linha.rotinas).split(u';', Qt::SkipEmptyParts);
    for (const QString& nome : nomes)
        if (nome.compare(rotina.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void aplica(int valor, int& destino)
{
    if (valor != Mantem)
        destino = valor;
}

} // namespace

PaginaTexto PaginaDaRotina(TipoDocumento tipo, const QString& rotina, PaginaTexto atual,
                           const std::function<int()>& comestivel, bool* consultouProdutos)
{
    if (consultouProdutos)
        *consultouProdutos = false;
    if (tipo == TipoDocumento::Guia) {
        atual.Linhas = 44;
        atual.Colunas = 136;
    }
    const LinhaPagina* achada = nullptr;
    for (const LinhaPagina& linha : Paginas) {
        if (linha.tipo == tipo && (nomeia(linha, rotina) || (*linha.rotinas == '\0'))) {
            achada = &linha;
            break;
        }
    }
    if (!achada)
        return atual;
    bool ehComestivel = false;
    if (achada->produtos != Produtos::NaoConsulta) {
        const int valor = comestivel ? comestivel() : 0;
        if (consultouProdutos)
            *consultouProdutos = true;
        ehComestivel = achada->produtos == Produtos::ConsultaEDefine && valor == 1;
    }
    aplica(ehComestivel ? achada->linhasComestivel : achada->linhas, atual.Linhas);
    aplica(ehComestivel ? achada->colunasComestivel : achada->colunas, atual.Colunas);
    aplica(ehComestivel ? achada->lpiComestivel : achada->lpi, atual.LinhasPorPolegada);
    aplica(achada->cpi, atual.CaracteresPorPolegada);
    return atual;
}

} // namespace torka::edoc::certificados

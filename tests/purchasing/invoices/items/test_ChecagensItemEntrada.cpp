// The value steps of an item's post: which value is refused with which message and focus, and
// what a passing step leaves in the item.
#include "purchasing/invoices/items/ChecagensItemEntrada.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::items;

namespace {

// The start of the message expected, or none for a pass.
void Espera(const std::optional<RecusaItem>& recusa, const char* inicio, CampoItem campo, const char* caso)
{
    if (!inicio) {
        EXPECT_FALSE(recusa) << caso << ": " << (recusa ? recusa->mensagem.toStdString() : "");
        return;
    }
    ASSERT_TRUE(recusa) << caso;
    EXPECT_TRUE(recusa->mensagem.startsWith(QString::fromUtf8(inicio))) << caso << ": " << recusa->mensagem.toStdString();
    EXPECT_EQ(recusa->campo, campo) << caso;
}

} // namespace

TEST(ChecagensItemEntrada, IcmsDiferidoDeZeroACem)
{
    const struct {
        double valor;
        const char* mensagem;
    } casos[] = {{0, nullptr},
                 {100, nullptr},
                 {100.01, "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%"},
                 {-0.01, "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%"}};
    for (const auto& c : casos) {
        ValoresPostados item;
        item.ICMS_DIFERIDO = c.valor;
        const auto recusa = ChecaIcmsDiferido(item);
        Espera(recusa, c.mensagem, CampoItem::Nenhum, std::to_string(c.valor).c_str());
        if (recusa)
            EXPECT_TRUE(recusa->caixaAtencao);
    }
}

TEST(ChecagensItemEntrada, IcmsStComSubstituicaoPedeBaseAliquotaEValorNessaOrdem)
{
    const struct {
        double base, aliquota, valor;
        const char* mensagem;
        CampoItem campo;
    } casos[] = {
        {0, 18, 10, "Informe Base Calculo ICMS ST", CampoItem::BaseIcmsSt},
        {100, 0, 0, "Informe Aliquota ICMS ST", CampoItem::AliquotaIcmsSt},
        {100, 18, 0, "Informe Valor ICMS ST", CampoItem::ValorIcmsSt},
        {100, 18, 18, nullptr, CampoItem::Nenhum},
    };
    for (const auto& c : casos) {
        ValoresPostados item;
        item.BASE_CALCULO_ICMS_ST = c.base;
        item.ALIQUOTA_ICMS_ST = c.aliquota;
        item.VALOR_ICMS_ST = c.valor;
        item.ALIQUOTA_REDUCAO_ICMS_ST = 5;
        Espera(ChecaIcmsSt(item, 1), c.mensagem, c.campo, "substitution");
        EXPECT_EQ(item.BASE_CALCULO_ICMS_ST, c.base);
        EXPECT_EQ(item.ALIQUOTA_REDUCAO_ICMS_ST, 5);
    }
}

TEST(ChecagensItemEntrada, IcmsStSemSubstituicaoZeraOTipadoEPedeOFormatoRetido)
{
    const struct {
        const char* caso;
        double valorSt;
        int formato;
        double baseRetida, aliquotaRetida, valorRetido;
        const char* mensagem;
    } casos[] = {
        {"nothing typed", 0, 0, 0, 0, 0, nullptr},
        {"value without format", 10, 0, 0, 0, 0, "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor"},
        {"format 1 needs only the value", 10, 1, 0, 0, 4, nullptr},
        {"format 1 without value", 10, 1, 0, 0, 0, "Quando ICMS ST Sem Aproveitamento de Crédito for informado o Formato"},
        {"format 2 without rate", 10, 2, 50, 0, 4, "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado"},
        {"format 2 without value", 10, 2, 50, 18, 0, "Quando ICMS ST Sem Aproveitamento de Crédito for informado o Formato"},
        {"format 2 complete", 10, 2, 50, 18, 9, nullptr},
    };
    for (const auto& c : casos) {
        ValoresPostados item;
        item.BASE_CALCULO_ICMS_ST = 100;
        item.ALIQUOTA_ICMS_ST = 18;
        item.ALIQUOTA_REDUCAO_ICMS_ST = 5;
        item.VALOR_ICMS_ST = c.valorSt;
        item.FORMATO_ICMS_ST_RETIDO = c.formato;
        item.BASE_CALCULO_ICMS_ST_RETIDO = c.baseRetida;
        item.ALIQUOTA_ICMS_ST_RETIDO = c.aliquotaRetida;
        item.VALOR_ICMS_ST_RETIDO = c.valorRetido;
        Espera(ChecaIcmsSt(item, 0), c.mensagem, CampoItem::FormatoIcmsStRetido, c.caso);
        // Whatever was typed, an item without substitution keeps no ST base, rate or reduction.
        EXPECT_EQ(item.BASE_CALCULO_ICMS_ST, 0) << c.caso;
        EXPECT_EQ(item.ALIQUOTA_ICMS_ST, 0) << c.caso;
        EXPECT_EQ(item.ALIQUOTA_REDUCAO_ICMS_ST, 0) << c.caso;
        EXPECT_EQ(item.VALOR_ICMS_ST, c.valorSt) << c.caso;
    }
}

TEST(ChecagensItemEntrada, NotaRemessaObrigatoriaSoQuandoACategoriaApontaRetorno)
{
    ValoresPostados item;
    Espera(ChecaNotaRemessa(item, true), "Operação não permitida! A Categoria Nota Entrada", CampoItem::NotaRemessa,
           "required and empty");
    item.SEQUENCIAL_NOTA_SAIDA = 4711;
    Espera(ChecaNotaRemessa(item, true), nullptr, CampoItem::Nenhum, "required and given");
    EXPECT_EQ(item.SEQUENCIAL_NOTA_SAIDA, 4711);
    Espera(ChecaNotaRemessa(item, false), nullptr, CampoItem::Nenhum, "not required");
    EXPECT_EQ(item.SEQUENCIAL_NOTA_SAIDA, 0);
}

TEST(ChecagensItemEntrada, SituacaoIcmsEReducaoEAliquotaInterna)
{
    ValoresPostados item;
    Espera(ChecaReducaoIcms(item, false, std::nullopt), nullptr, CampoItem::Nenhum, "no code");
    Espera(ChecaReducaoIcms(item, true, std::nullopt), "Código Situação Tributária ICMS inválido!", CampoItem::Nenhum,
           "unknown code");
    Espera(ChecaReducaoIcms(item, true, 0.0), nullptr, CampoItem::Nenhum, "code without reduction");
    Espera(ChecaReducaoIcms(item, true, 2.0), "Atenção! Para CST de ICMS que utilize Redução", CampoItem::ReducaoIcms,
           "reducing code without rate");
    item.REDUCAO_ICMS = 33.33;
    Espera(ChecaReducaoIcms(item, true, 2.0), nullptr, CampoItem::Nenhum, "reducing code with rate");

    item.DIFERENCIAL_ALIQUOTA = 6;
    Espera(ChecaAliquotaInterna(item, QStringLiteral("D")), "Atenção! Para Forma de Base Calculo Dupla",
           CampoItem::AliquotaInterna, "double base without internal rate");
    Espera(ChecaAliquotaInterna(item, QStringLiteral("S")), nullptr, CampoItem::Nenhum, "single base");
    item.ALIQUOTA_ICMS_INTERNO = 18;
    Espera(ChecaAliquotaInterna(item, QStringLiteral("D")), nullptr, CampoItem::Nenhum, "double base with internal rate");
    item.ALIQUOTA_ICMS_INTERNO = 0;
    item.DIFERENCIAL_ALIQUOTA = 0;
    Espera(ChecaAliquotaInterna(item, QStringLiteral("D")), nullptr, CampoItem::Nenhum, "double base without differential");
}

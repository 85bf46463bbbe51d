#include "registry/entities/carriers/PesquisasTransportadora.h"

#include <QByteArrayView>

#include <algorithm>

namespace torka::registry {

namespace {

constexpr PesquisaTransportadora kPesquisas[] = {
    {"DBEdit2", "b_calculo_frete1", "ID_CALCULO_FRETE_COMPRA", true,
     "SELECT /*PRG # 6003*/ DESCRICAO \"Descrição\", ID_CALCULO_FRETE \"Código\" FROM TORKA_VEN.CALCULO_FRETE WHERE "
     "DESCRICAO LIKE :WordSearch",
     2, true},
    {"DBEdit5", "b_categoria", "SEQUENCIAL_CATEGORIA_ENTRADA", true,
     "SELECT /*PRG # 6003*/ DESCRICAO \"Descrição\", ID_CATEGORIA \"Código\" FROM TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE "
     "DESCRICAO LIKE :WordSearch",
     2, true},
    {"DBEdit6", "b_natureza_de", "NATUREZA_OPERACAO_DE", true,
     "SELECT /*PRG # 6003*/ NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM TORKA_MAT.NATUREZA_OPERACAO WHERE NOME "
     "LIKE :WordSearch",
     2, true},
    {"DBEdit7", "b_natureza_fe", "NATUREZA_OPERACAO_FE", true,
     "SELECT /*PRG # 6003*/ NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM TORKA_MAT.NATUREZA_OPERACAO WHERE NOME "
     "LIKE :WordSearch",
     2, true},
    {"edtSituacaoTributariaPisCofins", "btnPesquisaSituacaoTributariaPisCofins", "SITUACAO_TRIBUTARIA_PIS_COFINS", true,
     "SELECT /*PRG # 6003*/ CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" FROM "
     "TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S' AND DESCRICAO LIKE :WordSearch ORDER BY "
     "CODIGO_SITUACAO_PIS_COFINS",
     1, false},
    {"dbeBanco", "btnPesquisaBanco", "CODIGO_BANCO", true,
     "SELECT /*PRG # 4371*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO WHERE NOME LIKE :WordSearch", 2,
     true},
    {"dbeEmpresaLocalPag", "btnEmpresaLocalPag", "EMPRESA_LOCAL_PAGAR", false,
     "SELECT /*PRG # 6003*/ EM.CODIGO_EMPRESA \"Código\", EM.RAZAO_SOCIAL \"Descrição\" FROM TORKA_FIS.EMPRESA EM", 1, true,
     2, 3, "Descrição"},
    {"dbeEspecieTituloPag", "btnEspecieTituloPag", "CODIGO_ESPECIE", false,
     "SELECT /*PRG # 6003*/ ET.CODIGO_ESPECIE \"Código\", ET.DESCRICAO_ESPECIE_TITULO \"Descrição\" FROM "
     "TORKA_FIN.ESPECIE_TITULO ET",
     1, false, 2, 3, "Descrição"},
    {"dbeContaContabilPag", "btnContaContabilPag", "CODIGO_EMPENHO_PAGAR", false,
     "SELECT /*PRG # 6003*/ E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM TORKA_GER.EMPENHO E JOIN "
     "TORKA_GER.GRUPO_EMPENHO G ON E.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO JOIN TORKA_FIS.CONTA_CONTABIL CC ON "
     "E.CODIGO_EMPENHO = CC.CONTA WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND "
     "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
     1, true, 2, 3, "Código"},
    {"edtGerente", "btnGerente", "CODIGO_GERENTE", false,
     "SELECT /*PRG # 6003*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF\" FROM TORKA_VEN.ENTIDADE E WHERE "
     "E.TIPO_ENTIDADE = 'F'",
     1, true, 2, 3, "Nome"},
    {"edtCategoriaPedido", "btnCategoriaPedido", "SEQUENCIAL_CATEGORIA_PEDIDO", false,
     "SELECT /*PRG # 6003*/ SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\" FROM TORKA_VEN.CATEGORIA_PEDIDO "
     "WHERE MANIFESTO_ELETRONICO = 1",
     1, true, 2, 3, "Código"},
    {"edtAutoTextoTransp", "btnAutoTextoTransp", "ID_AUTO_TEXTO", false,
     "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME \"Descrição\", ATXT.ASSUNTO \"Assunto\" FROM "
     "TORKA.AUTO_TEXTO ATXT WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 3",
     1, true, 2, 2, "Código"},
};

} // namespace

std::span<const PesquisaTransportadora> PesquisasTransportadora() { return kPesquisas; }

const PesquisaTransportadora* PesquisaDoControle(const char* controle)
{
    const auto it = std::find_if(std::begin(kPesquisas), std::end(kPesquisas), [controle](const PesquisaTransportadora& p) {
        return QByteArrayView(p.controle) == QByteArrayView(controle);
    });
    return it == std::end(kPesquisas) ? nullptr : it;
}

} // namespace torka::registry

// The code edits of the carrier row whose exit shows the code's description: one table of the
// edit, the code and description columns, the lookup and what an empty or unknown code does.
#include "registry/entities/carriers/ApoioTransportadora.h"
#include "registry/entities/carriers/CadastroTransportadora.h"

#include <algorithm>

namespace torka::registry {

using namespace transportadoras;

namespace {

struct CodigoComDescricao {
    const char* controle;
    const char* coluna;
    const char* descricao;
    const char* consulta;   // the description by :C
    bool soEditando;        // only a row in editing looks it up (else the exit puts it in editing)
    const char* vazio;      // the description of an empty code (nullptr: none)
    const char* naoAchou;   // the refusal of an unknown code (nullptr: the description is cleared)
};

constexpr CodigoComDescricao kCodigos[] = {
    {"DBEdit2", "ID_CALCULO_FRETE_COMPRA", "DESCRICAO_CALCULO_FRETE_COMPRA",
     "SELECT DESCRICAO FROM TORKA_VEN.CALCULO_FRETE WHERE ID_CALCULO_FRETE = :C", true, nullptr, nullptr},
    {"DBEdit5", "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA",
     "SELECT DESCRICAO FROM TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_CATEGORIA = :C", true, nullptr, nullptr},
    {"DBEdit6", "NATUREZA_OPERACAO_DE", "NOME_NATUREZA_DE",
     "SELECT NOME FROM TORKA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C", true, nullptr, nullptr},
    {"DBEdit7", "NATUREZA_OPERACAO_FE", "NOME_NATUREZA_FE",
     "SELECT NOME FROM TORKA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C", true, nullptr, nullptr},
    {"dbeBanco", "CODIGO_BANCO", "DESCRICAO_BANCO", "SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :C", true, nullptr,
     nullptr},
    {"dbeEmpresaLocalPag", "EMPRESA_LOCAL_PAGAR", "DESCRICAO_LOCAL_PAGAR",
     "SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C", false, nullptr,
     "ATENÇÃO! Empresa Local não localizada, por favor verifique!"},
    {"dbeEspecieTituloPag", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO",
     "SELECT DESCRICAO_ESPECIE_TITULO FROM TORKA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C", false, nullptr,
     "ATENÇÃO! Espécie do Título não localizada, por favor verifique!"},
    {"dbeContaContabilPag", "CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO",
     "SELECT E.DESCRICAO FROM TORKA_GER.EMPENHO E JOIN TORKA_GER.GRUPO_EMPENHO G ON E.CODIGO_GRUPO_EMPENHO = "
     "G.CODIGO_GRUPO_EMPENHO JOIN TORKA_FIS.CONTA_CONTABIL CC ON E.CODIGO_EMPENHO = CC.CONTA WHERE G.TIPO IN ('R', 'I') "
     "AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
     "CC.CODIGO_CONTA_CONTABIL) = 0 AND E.CODIGO_EMPENHO = :C",
     false, nullptr, "ATENÇÃO! Conta Contábil não localizada, por favor verifique!"},
    {"edtAutoTextoTransp", "ID_AUTO_TEXTO", "DESCRICAO_AUTO_TEXTO",
     "SELECT NOME FROM TORKA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :C AND ID_PROCESSO_NOTIFICACAO = 3", true, nullptr,
     "ATENÇÃO! Auto Texto não localizado. Por favor verifique."},
    {"edtCategoriaPedido", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO",
     "SELECT DESCRICAO FROM TORKA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C AND MANIFESTO_ELETRONICO = 1",
     false, "<Nenhuma>", "Categoria inválida ou não cadastrada."},
};

} // namespace

QStringList CadastroTransportadora::ControlesComCodigo()
{
    QStringList nomes;
    for (const CodigoComDescricao& c : kCodigos)
        nomes << QLatin1String(c.controle);
    return nomes;
}

std::optional<Recusa> CadastroTransportadora::SaiCodigo(const QString& controle)
{
    const auto it = std::find_if(std::begin(kCodigos), std::end(kCodigos),
                                 [&controle](const CodigoComDescricao& c) { return controle == QLatin1String(c.controle); });
    if (it == std::end(kCodigos))
        return std::nullopt;
    if (it->soEditando && !Editando())
        return std::nullopt;
    Edita();
    const Variant codigo = valor(it->coluna);
    if (Vazio(codigo)) {
        define(it->descricao, it->vazio ? Variant(QString::fromUtf8(it->vazio)) : Variant());
        return std::nullopt;
    }
    const Variant descricao = Primeiro(QLatin1String(it->consulta), {{"C", codigo}});
    if (descricao.isNull() && it->naoAchou) {
        define(it->descricao, it->vazio ? Variant(QString::fromUtf8(it->vazio)) : Variant());
        return Aviso(it->naoAchou, it->controle);
    }
    define(it->descricao, descricao);
    return std::nullopt;
}

} // namespace torka::registry

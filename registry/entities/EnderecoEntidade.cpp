#include "registry/entities/EnderecoEntidade.h"

#include "core/U_TORKA.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "registry/postal/ServicoCep.h"

namespace torka::registry {

namespace {

QString Texto(const db::Dataset& d, const char* coluna) { return d.FieldByName(QLatin1String(coluna)).AsString(); }

void Poe(db::Dataset& d, const char* coluna, const QString& valor) { d.FieldByName(QLatin1String(coluna)).SetAsString(valor); }

// The CEP's city by the city's key: description and state, none when the CEP has no city.
std::optional<std::pair<QString, QString>> CidadeDoCep(const QString& cep)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT CI.DESCRICAO, CI.UF FROM TORKA_FIN.CEP C JOIN TORKA_FIN.CIDADE CI ON CI.ID_CIDADE = "
                                   "C.CODIGO_CIDADE WHERE C.CEP = :CEP"));
    q.ParamByName(QStringLiteral("CEP")).SetAsString(cep);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return std::pair{q.Fields(0).AsString(), q.Fields(1).AsString()};
}

ResultadoEndereco FalhaServico(int codigo)
{
    ResultadoEndereco r;
    r.recusado = true;
    r.foco = QStringLiteral("CEP");
    r.mensagens.push_back(Recusa{codigo == postal::CepNaoEncontrado ? QStringLiteral("CEP não encontrado!")
                                                                     : QStringLiteral("Falha na Comunicação!"),
                                 TipoMensagem::Erro, QStringLiteral("CEP")});
    return r;
}

void PreencheDoServico(db::Dataset& entidade, const postal::TDadosCEP& d)
{
    Poe(entidade, "ENDERECO", d.Endereco);
    Poe(entidade, "BAIRRO", d.Bairro);
    Poe(entidade, "CIDADE", d.Municipio);
    Poe(entidade, "UF", d.UF);
}

ResultadoEndereco SaiDoCepServico(db::Dataset& entidade, postal::ServicoCep& servico, const PerguntaEndereco& pergunta)
{
    const int codigo = servico.Consulta(Texto(entidade, "CEP"));
    if (codigo != postal::CepEncontrado)
        return FalhaServico(codigo);
    const postal::TDadosCEP& d = servico.Dados;
    if (!Texto(entidade, "ENDERECO").trimmed().isEmpty()) {
        const QString texto = QStringLiteral("Atualizar o campos?\rEndereço: ") + d.Endereco + QStringLiteral("\rBairro: ") +
                              d.Bairro + QStringLiteral("\rCidade: ") + d.Municipio + u'-' + d.UF;
        if (!pergunta || !pergunta(texto))
            return {};
    }
    PreencheDoServico(entidade, d);
    ResultadoEndereco r;
    r.foco = QStringLiteral("NUMERO");
    return r;
}

ResultadoEndereco SaiDoCepLocal(db::Dataset& entidade, const ConfiguracaoEntidade& cfg, bool situacaoNova,
                                const CidadeDaLista& lista)
{
    ResultadoEndereco r;
    PadronizaCep(entidade);
    const QString cep = Texto(entidade, "CEP");
    if (!cep.isEmpty()) {
        const Variant logradouro =
            RetornaCampo(QStringLiteral("TORKA_FIN.CEP"), QStringLiteral("LOGRADOURO"), QStringLiteral("CEP"), {}, Variant(cep));
        const bool cadastrado = !RetornaCampo(QStringLiteral("TORKA_FIN.CEP"), QStringLiteral("CEP"), QStringLiteral("CEP"), {},
                                              Variant(cep))
                                     .isNull();
        if (!cadastrado) {
            r.mensagens.push_back(Recusa{QStringLiteral("O CEP %1 não está cadastrado.").arg(cep), TipoMensagem::Aviso, {}});
            if (entidade.State() == db::DataSetState::Insert)
                r.foco = QStringLiteral("CEP");
        } else {
            if (Texto(entidade, "ENDERECO").isEmpty())
                entidade.FieldByName(QStringLiteral("ENDERECO")).SetValue(logradouro);
            if (Texto(entidade, "BAIRRO").isEmpty())
                entidade.FieldByName(QStringLiteral("BAIRRO"))
                    .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.CEP"), QStringLiteral("BAIRRO"), QStringLiteral("CEP"), {},
                                           Variant(cep)));
        }
    }
    const auto cidade = CidadeDoCep(cep);
    if (cfg.aprovacaoLimiteCredito) {
        Poe(entidade, "CIDADE", cidade ? cidade->first : QString());
        Poe(entidade, "UF", cidade ? cidade->second : QString());
    } else if (cidade) {
        Poe(entidade, "CIDADE", cidade->first);
        Poe(entidade, "UF", cidade->second);
    } else if (!situacaoNova) {
        Poe(entidade, "CIDADE", lista.cidade);
        Poe(entidade, "UF", lista.uf);
    }
    if (!cep.isEmpty() && !cidade)
        r.mensagens.push_back(Recusa{QStringLiteral("CEP Inválido!!"), TipoMensagem::Aviso, {}});
    return r;
}

} // namespace

void PadronizaCep(db::Dataset& entidade)
{
    if (!EmDigitacao(entidade) || Texto(entidade, "TIPO_ENTIDADE") == u"E")
        return;
    const QString cep = Texto(entidade, "CEP");
    QString digitos;
    for (const QChar c : cep)
        if (c.isDigit())
            digitos += c;
    if (digitos.size() != 8 || cep.size() > 9)
        return;
    const QString padrao = digitos.left(5) + u'-' + digitos.mid(5);
    if (cep != padrao)
        Poe(entidade, "CEP", padrao);
}

bool EmDigitacao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

ResultadoEndereco SaiDoCep(db::Dataset& entidade, const ConfiguracaoEntidade& cfg, bool situacaoNova,
                           postal::ServicoCep& servico, const CidadeDaLista& lista, const PerguntaEndereco& pergunta)
{
    if (!EmDigitacao(entidade) || Texto(entidade, "TIPO_ENTIDADE") == u"E")
        return {};
    return cfg.utilizaWebserviceCep ? SaiDoCepServico(entidade, servico, pergunta)
                                    : SaiDoCepLocal(entidade, cfg, situacaoNova, lista);
}

ResultadoEndereco PreencheDaPesquisaServico(db::Dataset& entidade, int resposta, const postal::TDadosCEP& dados)
{
    if (resposta == postal::CepPesquisaCancelada)
        return {};
    if (!EmDigitacao(entidade))
        entidade.Edit();
    if (resposta != postal::CepEncontrado)
        return FalhaServico(resposta);
    Poe(entidade, "CEP", dados.CEP);
    PreencheDoServico(entidade, dados);
    ResultadoEndereco r;
    r.foco = QStringLiteral("NUMERO");
    return r;
}

QString SqlPesquisaCep()
{
    return QStringLiteral("SELECT C.CEP \"CEP\", C.LOGRADOURO \"Logradouro\", CI.DESCRICAO \"Cidade\", CI.UF \"Estado\" FROM "
                          "TORKA_FIN.CEP C JOIN TORKA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE");
}

QString SqlPesquisaPais()
{
    return QStringLiteral("SELECT CODIGO_PAIS \"Código\", DESCRICAO \"País\" FROM TORKA_FIS.PAIS");
}

void SaiDoPais(db::Dataset& entidade)
{
    if (!EmDigitacao(entidade))
        return;
    const db::Field& codigo = entidade.FieldByName(QStringLiteral("CODIGO_PAIS"));
    const Variant descricao = codigo.IsNull() ? Variant()
                                              : RetornaCampo(QStringLiteral("TORKA_FIS.PAIS"), QStringLiteral("DESCRICAO"),
                                                             QStringLiteral("CODIGO_PAIS"), {}, codigo.Value());
    Poe(entidade, "DESCRICAO_PAIS", descricao.AsString());
}

bool CepValidoParaGravar(const db::Dataset& entidade, const ConfiguracaoEntidade& cfg, postal::ServicoCep& servico)
{
    if (Texto(entidade, "TIPO_ENTIDADE") == u"E")
        return true;
    const QString cep = Texto(entidade, "CEP");
    if (cfg.utilizaWebserviceCep)
        return servico.Consulta(cep) == postal::CepEncontrado;
    return CidadeDoCep(cep).has_value();
}

} // namespace torka::registry

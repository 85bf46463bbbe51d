#include "registry/entities/ConsultaSefaz.h"

#include "core/U_TORKA.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <QDate>

namespace torka::registry {

namespace {

class SemSefaz final : public TF_SEFAZ {
public:
    int ConsultaNovoCNPJ(const QString&, double) override { return 2; }
    int ConsultaCNPJ(const QString&, const QString&, double) override { return 2; }
};

FabricaSefaz& Fabrica()
{
    static FabricaSefaz fabrica;
    return fabrica;
}

void Define(db::Dataset& d, const char* campo, const QString& valor)
{
    if (d.State() == db::DataSetState::Browse)
        d.Edit();
    d.FieldByName(QLatin1String(campo)).SetValue(Variant(valor));
}

bool Simples(const TXMLCadastro& x)
{
    return x.RegimeApuracao.toUpper().contains(QStringLiteral("SIMPLES")) && x.SituacaoCadastro != u"0";
}

void SimplesECnae(db::Dataset& d, const TXMLCadastro& x)
{
    Define(d, "CODIGO_CNAE", x.CNAE);
    d.FieldByName(QStringLiteral("SIMPLES_NACIONAL")).SetValue(Variant(Simples(x) ? 1 : 0));
}

void Executa(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    parametros(q);
    q.ExecSQL();
}

// The answer's fields and their entity columns, with the captions of the partial summary.
struct CampoSefaz {
    QString TXMLCadastro::* membro;
    const char* coluna;
    const char* legenda;
};
const CampoSefaz kCamposSefaz[] = {
    {&TXMLCadastro::Nome, "NOME", "Nome: "},         {&TXMLCadastro::Fantasia, "FANTASIA", "Fantasia: "},
    {&TXMLCadastro::IE, "RG_INSCRICAO", "I.E.: "},   {&TXMLCadastro::Endereco, "ENDERECO", "Endereço: "},
    {&TXMLCadastro::Numero, "NUMERO", "Número: "},   {&TXMLCadastro::Bairro, "BAIRRO", "Bairro: "},
    {&TXMLCadastro::Cidade, "CIDADE", "Cidade: "},   {&TXMLCadastro::UF, "UF", "UF: "},
    {&TXMLCadastro::CEP, "CEP", "CEP: "},
};

} // namespace

std::unique_ptr<TF_SEFAZ> CriaSefaz()
{
    if (Fabrica())
        if (auto s = Fabrica()())
            return s;
    return std::make_unique<SemSefaz>();
}

FabricaSefaz DefineFabricaSefaz(FabricaSefaz fabrica) { return std::exchange(Fabrica(), std::move(fabrica)); }

ResultadoSefaz ConsultarDadosSefaz(TF_SEFAZ& sefaz, db::Dataset& entidade, const QString& CNPJ, const QString& UF,
                                   double codigoEmpresa, double codigoCliente, TTipoConsulta tipo,
                                   const PerguntaSefaz& pergunta)
{
    ResultadoSefaz r;
    const TXMLCadastro& x = sefaz.XMLCadastro;
    switch (tipo) {
    case TTipoConsulta::Cadastro:
        r.resposta = sefaz.ConsultaNovoCNPJ(CNPJ, codigoEmpresa);
        r.comDados = r.resposta == 0 || r.resposta == 1 || r.resposta == 3;
        if (r.comDados) {
            for (const CampoSefaz& c : kCamposSefaz)
                Define(entidade, c.coluna, x.*c.membro);
            SimplesECnae(entidade, x);
            r.cepInvalido = r.resposta == 3;
        }
        break;
    case TTipoConsulta::Consulta: {
        r.resposta = CNPJ != x.CNPJ ? sefaz.ConsultaCNPJ(CNPJ, UF, codigoEmpresa) : 0;
        r.comDados = r.resposta == 0 || r.resposta == 1;
        if (!r.comDados)
            break;
        const QString usuario = RetornaUsuario();
        const QString arquivo = CNPJ + DataServidor().toQDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml");
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, "
                               "TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO) VALUES "
                               "(TORKA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, 'Z', 0, 'Consulta Automática "
                               "Sefaz', SYSDATE, :USUARIO, :ARQUIVO, :XML)"),
                [&](db::Query& q) {
                    q.ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(codigoCliente);
                    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
                    q.ParamByName(QStringLiteral("ARQUIVO")).SetAsString(arquivo);
                    q.ParamByName(QStringLiteral("XML")).SetAsString(x.XML);
                });
        if (x.SituacaoCadastro != u"1")
            Executa(QStringLiteral("INSERT INTO TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, "
                                   "CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO) VALUES (TORKA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, "
                                   "SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CLIENTE, :USUARIO, 7)"),
                    [&](db::Query& q) {
                        q.ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(codigoCliente);
                        q.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
                    });
        sefaz.XMLCadastro.CNPJ.clear();
        break;
    }
    case TTipoConsulta::ConsultaParcial: {
        r.resposta = sefaz.ConsultaCNPJ(CNPJ, UF, codigoEmpresa);
        r.comDados = r.resposta == 0 || r.resposta == 1;
        if (!r.comDados)
            break;
        SimplesECnae(entidade, x);
        QString resumo;
        for (const CampoSefaz& c : kCamposSefaz)
            if (!(x.*c.membro).isEmpty())
                resumo += QLatin1Char('\r') + QString::fromUtf8(c.legenda) + x.*c.membro;
        if (resumo.isEmpty() || !pergunta || !pergunta(QStringLiteral("Atualizar Dados?") + resumo))
            break;
        for (const CampoSefaz& c : kCamposSefaz)
            if (!(x.*c.membro).isEmpty())
                Define(entidade, c.coluna, x.*c.membro);
        break;
    }
    case TTipoConsulta::Pesquisa:
        break;
    }
    return r;
}

} // namespace torka::registry

#include "finance/boletos/homologation/HomologacaoBoleto.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <QMessageAuthenticationCode>
#include <array>

namespace torka::boletos::homologacao {

namespace {

const QString baseHomologacao = QStringLiteral("Data_Base");

// Where a part comes from: a column of the boleto row, or one of the front's values.
enum class OrigemParte { Coluna, ComprovanteEntrega, Observacao, PostoAgencia, DadosAgencia, DescontoAbatimento };

struct ParteChave {
    OrigemParte Origem;
    const char* Coluna;       // for Coluna
    int ParteAgencia;         // for DadosAgencia: 0..5
    const char* Rotulo;
};

constexpr ParteChave col(const char* coluna, const char* rotulo) { return {OrigemParte::Coluna, coluna, 0, rotulo}; }
constexpr ParteChave ag(int parte, const char* rotulo) { return {OrigemParte::DadosAgencia, nullptr, parte, rotulo}; }

// The settings of the key, in order, with the label of each.
constexpr std::array<ParteChave, PartesDaChave> kPartesChave = {{
    col("NUMERO_DOCUMENTO_BOLETO", "Número Documento"),
    col("IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento"),
    col("COMPLEMENTO_CEDENTE", "Complemento Cedente"),
    col("VALOR_MINIMO_BOLETO", "Valor Mínimo Boleto"),
    col("NAO_EMITE_BOLETO_FATURAMENTO", "Não Imprimir/Enviar Boleto no Faturamento"),
    col("TAXA_ADICIONAL", "Taxa Adicional"),
    col("PERCENTUAL_MORA_DIARIA", "Mora Diária"),
    col("LOCAL_PAGAMENTO", "Local Pagamento"),
    col("CARTEIRA", "Carteira"),
    col("CARTEIRA_IMPRESSAO", "Carteira Boleto"),
    col("ESPECIE_BOLETO", "Espécie Boleto"),
    col("NOME_CEDENTE", "Nome Cedente"),
    col("IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço Cedente"),
    col("ENDERECO_CEDENTE", "Endereço Cedente"),
    col("IMPRIME_SACADOR_AVALISTA", "Imprime Sacador Avalista"),
    col("USO_BANCO_COBRANCA", "Uso Banco"),
    col("IMPRIME_DIGITO_VERIFICADOR", "Imprime Dígito Verificador"),
    col("NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para o Nosso Número"),
    col("ACEITE_COBRANCA", "Aceite"),
    col("CODIGO_CEDENTE_FORMATADO", "Código Cedente Formatado"),
    col("CODIGO_CEDENTE", "Código Cedente"),
    col("DIGITO_CEDENTE", "Dígito Cedente"),
    col("CODIGO_EMPRESA_BANCO", "Código Empresa Banco"),
    col("IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"),
    col("SEQ_CONTA_CORRENTE_DEFAULT", "Sequencial Conta Corrente Default"),
    col("CONTA_CORRENTE_DEFAULT", "Conta Corrente Default"),
    col("DIGITO_CONTA_CORRENTE_DEFAULT", "Dígito Conta Corrente Default"),
    col("TIPO_CONTA", "Tipo Conta"),
    col("MULTA", "Multa"),
    col("TIPO_IDENTIFICADOR_BOLETO", "Tipo Identificador Boleto"),
    col("COBRANCA_REGISTRADA", "Cobrança Registrada"),
    col("TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"),
    col("CIP", "CIP"),
    col("BOLETO_RESPONSABILIDADE", "Responsabilidade Boleto"),
    col("DIAS_PROTESTO", "Dias Protesto"),
    col("CODIGO_CONVENIO_PAGAMENTO", "Convênio Pagamento"),
    col("LINHA_DIGITAVEL_RECIB_PAGADOR", "Imprime Linha Digitável no Recibo do Pagador"),
    col("OPERACAO_DAYCOVAL", "Operação DAYCOVAL"),
    col("CODIGO_CEDENTE_DAYCOVAL", "Código Cedente DAYCOVAL"),
    col("DIGITO_CEDENTE_DAYCOVAL", "Dígito Cedente DAYCOVAL"),
    col("NOME_BENEFICIARIO", "Nome Beneficiário"),
    {OrigemParte::ComprovanteEntrega, nullptr, 0, "Imprime Comprovante Entrega"},
    {OrigemParte::Observacao, nullptr, 0, "Observação"},
    {OrigemParte::PostoAgencia, nullptr, 0, "Posto Agência"},
    col("SEQ_CONTA_CORRESPONDENTE", "Conta Correspondente"),
    col("BANCO_CORRESPONDENTE", "Banco Correspondente"),
    ag(0, "Agencia Default"),
    ag(1, "Dígito Agência Default"),
    ag(2, "Agência Correspondente"),
    ag(3, "Dígito Agência Correspondente"),
    ag(4, "Conta Correspondente"),
    ag(5, "Dígito Conta Correspondente"),
    {OrigemParte::DescontoAbatimento, nullptr, 0, "Desconto Abatimento Boleto"},
    col("NOSSO_NUMERO_INI", "Início Faixa"),
    col("NOSSO_NUMERO_FIM", "Fim Faixa"),
    col("PREFIXO_BOLETO", "Prefixo/Código Convenio"),
    col("QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"),
    col("FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa"),
}};

// The column of each part, as text, made once.
const QString& colunaDaParte(std::size_t parte)
{
    static const std::array<QString, PartesDaChave> colunas = [] {
        std::array<QString, PartesDaChave> c;
        for (std::size_t i = 0; i < kPartesChave.size(); ++i)
            if (kPartesChave[i].Coluna)
                c[i] = QString::fromLatin1(kPartesChave[i].Coluna);
        return c;
    }();
    return colunas[parte];
}

QString textoDe(const Variant& v) { return v.isNull() ? QString() : v.AsString(); }

QString semQuebras(QString texto)
{
    texto.remove(u'\r');
    texto.remove(u'\n');
    return texto;
}

QString escapaParte(QString parte)
{
    parte.replace(u'%', QStringLiteral("%25"));
    parte.replace(u'|', QStringLiteral("%7C"));
    return parte;
}

QString desfazEscape(const QString& parte)
{
    QString r = parte;
    r.replace(QStringLiteral("%7C"), QStringLiteral("|"));
    r.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return r;
}

QString macDe(const QString& corpo, const QByteArray& chave)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(corpo.toUtf8(), chave, QCryptographicHash::Sha256).toHex());
}

// The homologation row of the pair, with the columns the check reads.
struct LinhaHomologacao {
    double Id = 0;
    Variant Homologado;
    QString Chave;
    Variant Versao;
    double Conta = 0, Especie = 0;
};

// A statement of the check: the run's, prepared once for all its titles, or one of its own.
class Comando {
public:
    Comando(MemoriaVerificacao* memoria, const QString& sql)
    {
        if (!memoria) {
            proprio_.emplace(baseHomologacao);
            proprio_->SQL().SetText(sql);
            q_ = &*proprio_;
            return;
        }
        std::unique_ptr<db::Query>& guardado = memoria->Consultas[sql];
        if (!guardado) {
            guardado = std::make_unique<db::Query>(baseHomologacao);
            guardado->SQL().SetText(sql);
        }
        q_ = guardado.get();
        q_->Close();
    }
    ~Comando() { q_->Close(); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    db::Query& operator*() { return *q_; }
    db::Query* operator->() { return q_; }

private:
    std::optional<db::Query> proprio_;
    db::Query* q_ = nullptr;
};

QByteArray chaveDe(MemoriaVerificacao* memoria)
{
    if (!memoria)
        return ChaveHomologacaoBoleto();
    if (!memoria->Chave)
        memoria->Chave = ChaveHomologacaoBoleto();
    return *memoria->Chave;
}

QString usuarioDe(MemoriaVerificacao* memoria)
{
    if (!memoria)
        return RetornaUsuario();
    if (!memoria->Usuario)
        memoria->Usuario = RetornaUsuario();
    return *memoria->Usuario;
}

bool carregaHomologacaoBoleto(MemoriaVerificacao* memoria, double especie, double conta, LinhaHomologacao& linha)
{
    Comando c(memoria, QStringLiteral(
        "SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, VERSAO_CHAVE_BOLETO, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_CONTA_CORRENTE FROM TORKA_FIN.HOMOLOGACAO_BOLETO "
        "WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"));
    db::Query& q = *c;
    q.ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA")).SetAsFloat(especie);
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsFloat(conta);
    q.Open();
    if (q.Eof())
        return false;
    linha.Id = q.FieldByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO")).AsFloat();
    linha.Homologado = q.FieldByName(QStringLiteral("HOMOLOGADO")).Value();
    linha.Chave = q.FieldByName(QStringLiteral("CHAVE_BOLETO")).AsString();
    linha.Versao = q.FieldByName(QStringLiteral("VERSAO_CHAVE_BOLETO")).Value();
    linha.Especie = q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat();
    linha.Conta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    return true;
}

void gravaChaveHomologacao(MemoriaVerificacao* memoria, const LinhaHomologacao& linha, const QString& selada, double titulo)
{
    const DateTime agora = DataServidor();
    const QString usuario = usuarioDe(memoria);
    Comando cu(memoria, QStringLiteral(
        "UPDATE TORKA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = :CHAVE, DATA_CHAVE_BOLETO = :DATA, "
        "USUARIO_CHAVE_BOLETO = :USUARIO, VERSAO_CHAVE_BOLETO = 1, HOMOLOGADO = NVL(HOMOLOGADO, 0) "
        "WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    db::Query& u = *cu;
    u.ParamByName(QStringLiteral("CHAVE")).SetAsString(selada);
    u.ParamByName(QStringLiteral("DATA")).SetAsDateTime(agora);
    u.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    u.ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(linha.Especie);
    u.ParamByName(QStringLiteral("CONTA")).SetAsFloat(linha.Conta);
    u.ExecSQL();

    Comando ch(memoria, QStringLiteral(
        "INSERT INTO TORKA_FIN.HISTORICO_HOMOLOGACAO (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE, "
        "ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA) VALUES "
        "(TORKA_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :CONTA, :ESPECIE, 'B', :TITULO, :USUARIO, :DATA)"));
    db::Query& h = *ch;
    h.ParamByName(QStringLiteral("CONTA")).SetAsFloat(linha.Conta);
    h.ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(linha.Especie);
    h.ParamByName(QStringLiteral("TITULO")).SetAsFloat(titulo);
    h.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    h.ParamByName(QStringLiteral("DATA")).SetAsDateTime(agora);
    h.ExecSQL();
}

} // namespace

MemoriaVerificacao::MemoriaVerificacao() = default;
MemoriaVerificacao::~MemoriaVerificacao() = default;

QString RotuloDaParte(int posicao)
{
    if (posicao < 1 || posicao > PartesDaChave)
        return QString();
    return QString::fromUtf8(kPartesChave[std::size_t(posicao - 1)].Rotulo);
}

QStringList MontaChaveHomologacao(const FontesChave& f)
{
    const QStringList agencia = f.DadosAgenciaBoleto.split(u'|');
    QStringList partes;
    partes.reserve(PartesDaChave);
    for (std::size_t i = 0; i < kPartesChave.size(); ++i) {
        const ParteChave& p = kPartesChave[i];
        QString valor;
        switch (p.Origem) {
        case OrigemParte::Coluna:
            valor = f.Boleto ? textoDe(f.Boleto(colunaDaParte(i))) : QString();
            break;
        case OrigemParte::ComprovanteEntrega: valor = textoDe(f.ImprimeComprovanteEntrega); break;
        case OrigemParte::Observacao: valor = f.ObservacaoBoleto; break;
        case OrigemParte::PostoAgencia: valor = f.PostoAgencia; break;
        case OrigemParte::DadosAgencia: valor = agencia.value(p.ParteAgencia); break;
        case OrigemParte::DescontoAbatimento: valor = textoDe(f.DescontoAbatimentoBoleto); break;
        }
        partes << semQuebras(valor);
    }
    return partes;
}

QString SelaChave(const QStringList& partes, const QByteArray& chave)
{
    QStringList escapadas;
    escapadas.reserve(partes.size());
    for (const QString& p : partes)
        escapadas << escapaParte(semQuebras(p));
    const QString corpo = escapadas.join(u'|');
    return QStringLiteral("1$") + macDe(corpo, chave) + u'$' + corpo;
}

ChaveAberta AbreChave(const QString& armazenada, const QByteArray& chave)
{
    ChaveAberta r;
    if (!armazenada.startsWith(QStringLiteral("1$")))
        return r;
    const qsizetype fimMac = armazenada.indexOf(u'$', 2);
    if (fimMac < 0)
        return r;
    const QString mac = armazenada.mid(2, fimMac - 2);
    const QString corpo = armazenada.mid(fimMac + 1);
    // Compared whole: both are hex texts of the same length when the seal is right.
    if (mac.compare(macDe(corpo, chave), Qt::CaseInsensitive) != 0)
        return r;
    for (const QString& p : corpo.split(u'|'))
        r.Partes << desfazEscape(p);
    r.Valida = true;
    return r;
}

std::vector<Divergencia> ComparaChaveHomologacao(const QString& armazenada, const QStringList& novas,
                                                 const QByteArray& chave)
{
    std::vector<Divergencia> r;
    const ChaveAberta antiga = AbreChave(armazenada, chave);
    if (!antiga.Valida) {
        r.push_back({CampoChaveInvalida, QString(), QString()});
        return r;
    }
    if (antiga.Partes.size() != novas.size()) {
        r.push_back({CampoQuantidadePartes, QString::number(antiga.Partes.size() - 1),
                     QString::number(novas.size() - 1)});
        return r;
    }
    const qsizetype n = std::min<qsizetype>(novas.size(), PartesDaChave);
    for (qsizetype i = 0; i < n; ++i)
        if (antiga.Partes[i] != novas[i])
            r.push_back({RotuloDaParte(int(i + 1)), antiga.Partes[i], novas[i]});
    return r;
}

namespace {

// The parts sealed (SelaChave), or their key as the run sealed them before.
QString seladaDe(MemoriaVerificacao* memoria, const QStringList& partes, const QByteArray& chave)
{
    if (!memoria)
        return SelaChave(partes, chave);
    for (const auto& [seladas, selada] : memoria->Seladas)
        if (seladas == partes)
            return selada;
    if (memoria->Seladas.size() >= 8)
        memoria->Seladas.erase(memoria->Seladas.begin());
    memoria->Seladas.emplace_back(partes, SelaChave(partes, chave));
    return memoria->Seladas.back().second;
}

} // namespace

ResultadoVerificacao VerificaDivergenciaHomologacao(const FontesChave& f)
{
    ResultadoVerificacao r;
    if (!f.Boleto)
        return r;
    auto numero = [&](const char* coluna) {
        const Variant v = f.Boleto(QString::fromLatin1(coluna));
        return v.isNull() ? 0.0 : v.AsFloat();
    };
    const Variant correspondente = f.Boleto(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    const double conta = correspondente.isNull() ? numero("SEQ_CONTA_CORRENTE_DEFAULT") : correspondente.AsFloat();
    const double especie = numero("ID_ESPECIE_COBRANCA");
    LinhaHomologacao linha;
    if (!carregaHomologacaoBoleto(f.Memoria, especie, conta, linha))
        return r;
    r.ContaCorrente = linha.Conta;
    r.EspecieCobranca = linha.Especie;
    r.Titulo = numero("SEQUENCIAL_TITULO_RECEBER");

    const QString versao = textoDe(linha.Versao).trimmed();
    if (!versao.isEmpty() && versao != u"0" && versao != u"1")
        throw Exception(QStringLiteral("A chave de homologação do boleto da conta %1, espécie de cobrança %2, "
                                       "está na versão %3, que esta versão do sistema não conhece.")
                            .arg(FloatToStr(linha.Conta), FloatToStr(linha.Especie), versao));

    const QStringList partes = MontaChaveHomologacao(f);
    const QByteArray chave = chaveDe(f.Memoria);
    const QString homologado = textoDe(linha.Homologado).trimmed();
    if (homologado.isEmpty() || homologado == u"0") {
        r.Situacao = SituacaoHomologacao::EmHomologacao;
        gravaChaveHomologacao(f.Memoria, linha, seladaDe(f.Memoria, partes, chave), r.Titulo);
        return r;
    }
    r.Situacao = SituacaoHomologacao::Homologada;
    r.Divergencias = ComparaChaveHomologacao(linha.Chave, partes, chave);
    return r;
}

double GravaDivergencias(const ResultadoVerificacao& resultado)
{
    if (resultado.Divergencias.empty())
        return 0;
    db::Query s(baseHomologacao);
    s.SQL().SetText(QStringLiteral("SELECT TORKA_FIN.SQ_VERIFICACAO_HOMOLOGACAO.NEXTVAL ID FROM DUAL"));
    s.Open();
    const double id = s.FieldByName(QStringLiteral("ID")).AsFloat();
    s.Close();
    const DateTime agora = DataServidor();
    const QString usuario = RetornaUsuario();
    for (const Divergencia& d : resultado.Divergencias) {
        db::Query q(baseHomologacao);
        q.SQL().SetText(QStringLiteral(
            "INSERT INTO TORKA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (ID_VERIFICACAO, SEQUENCIAL_CONTA_CORRENTE, "
            "ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO, USUARIO, DATA) "
            "VALUES (:ID, :CONTA, :ESPECIE, :TITULO, :CAMPO, :ANTIGO, :NOVO, :USUARIO, :DATA)"));
        q.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
        q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(resultado.ContaCorrente);
        q.ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(resultado.EspecieCobranca);
        q.ParamByName(QStringLiteral("TITULO")).SetAsFloat(resultado.Titulo);
        q.ParamByName(QStringLiteral("CAMPO")).SetAsString(d.CampoAlterado);
        q.ParamByName(QStringLiteral("ANTIGO")).SetAsString(d.ValorAntigo);
        q.ParamByName(QStringLiteral("NOVO")).SetAsString(d.ValorNovo);
        q.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
        q.ParamByName(QStringLiteral("DATA")).SetAsDateTime(agora);
        q.ExecSQL();
    }
    return id;
}

bool ExisteDivergenciaHomologacao(double idVerificacao)
{
    db::Query q(baseHomologacao);
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) N FROM TORKA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE ID_VERIFICACAO = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(idVerificacao);
    q.Open();
    return q.FieldByName(QStringLiteral("N")).AsFloat() > 0;
}

} // namespace torka::boletos::homologacao

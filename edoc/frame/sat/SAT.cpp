#include "edoc/frame/sat/SAT.h"

#include "core/U_CodificaURL.h"
#include "core/U_Rotinas.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/sat/ConsultasSAT.h"
#include "platform/db/Database.h"
#include "platform/db/Segredos.h"
#include "platform/system/SeloSegredo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace torka::edoc::sat {

namespace {

const char16_t* const kErroEnvio = u"Problema ao Enviar CFe ao SAT: ";
constexpr qint64 kMaximoPdf = 16 * 1024 * 1024;

// The seven refusals of a coupon's settings, in order: the column and its message; the
// customer's address is asked for only of an identified customer.
constexpr struct {
    const char* coluna;
    const char* mensagem;
} kObrigatorios[] = {
    {"SAT_DELIMITADOR",
     "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na torka_pdv.parametros "
     "campo sat_delimitador."},
    {"CNPJ_SOFTWARE_HOUSE", "O CNPJ da Software House não está parametrizado."},
    {"SAT_VERSAO", "A versão do SAT utilizado não está parametrizada."},
    {"SAT_ID_MODELO_DOCUMENTO", "O modelo de documento utilizado para o SAT não está parametrizado."},
    {"SAT_SIGN_AC", "A assinatura do SAT não está parametrizada."},
};
constexpr struct {
    const char* coluna;
    const char* mensagem;
} kEnderecoCliente[] = {
    {"CLI_UF", "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
    {"CLI_MUNI",
     "O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do "
     "cliente."},
    {"CLI_BAIRRO",
     "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente."},
    {"CLI_END",
     "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do "
     "cliente."},
};

// The cookie's values and the contexts they are sealed under.
constexpr const char* kContextos[] = {"SAT_CNPJ", "SAT_GRUPO", "SAT_USUARIO", "SAT_SENHA"};

QString MensagemParametros()
{
    return QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
}

bool QuebraCookie(const QString& texto)
{
    for (QChar c : texto)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char(';') || c == QLatin1Char('&'))
            return true;
    return false;
}

QString Texto(const db::Dataset& q, const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsString(); }

// The private folder of the fetched PDFs (0700, with its trailing "/"); it goes with the process.
QString PastaTemporaria()
{
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/torka-sat-XXXXXX"));
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do SAT."));
    return pasta.path() + QLatin1Char('/');
}

} // namespace

QString AliasConexaoCupom()
{
    return db::Database::Find(kConexaoCupom) ? kConexaoCupom : QStringLiteral("Data_Base");
}

TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao, net::Transport transporte)
    : F_SAT(std::make_unique<TF_SAT>(AliasConexaoCupom(), std::move(transporte)))
{
    db::Query& q = tipoConexao == TTipoConexao::tcDBE ? F_SAT->Q_PDV_CUPOM : F_SAT->Q_PDV_CUPOM_DBE;
    q.Close();
    q.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(id_cupom);
    q.Open();
    FIdCupom = QString::number(id_cupom, 'f', 0);
    FPortaSat = Texto(q, "SAT_PORTA").trimmed();
    FIpSat = Texto(q, "SAT_IP").trimmed();
    FSequencialPDV = q.FieldByName(QStringLiteral("SEQUENCIAL_PDV")).AsFloat();
    FNomeImpressora = Texto(q, "NFCE_IMPRESSORA");
    FSerie = Texto(q, "SAT_SERIE");
    FFormaImpressao = Texto(q, "FORMA_IMPRESSAO");
    FNumeroCupom = Texto(q, "NUMERO_CUPOM");
    FDelimitador = Texto(q, "SAT_DELIMITADOR");
    // The settings are taken; no cursor stays open on the file (other workstations commit).
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{q};
    if (FPortaSat.isEmpty() || FIpSat.isEmpty())
        throw Exception(MensagemParametros());
    verificaEndereco();
    for (const auto& [coluna, mensagem] : kObrigatorios)
        if (Texto(q, coluna).isEmpty())
            throw Exception(QString::fromUtf8(mensagem));
    if (q.FieldByName(QStringLiteral("INFORMADO_CLIENTE")).AsInteger() == 1)
        for (const auto& [coluna, mensagem] : kEnderecoCliente)
            if (Texto(q, coluna).trimmed().isEmpty())
                throw Exception(QString::fromUtf8(mensagem));
    leServidor(FSequencialPDV);
}

TSAT::TSAT(double sequencialPDV, net::Transport transporte)
    : F_SAT(std::make_unique<TF_SAT>(AliasConexaoCupom(), std::move(transporte)))
{
    db::Query& q = F_SAT->Q_PARAMETRO_PDV;
    q.Close();
    q.ParamByName(QStringLiteral("sequencial_pdv")).SetAsFloat(sequencialPDV);
    q.Open();
    FPortaSat = Texto(q, "SAT_PORTA").trimmed();
    FIpSat = Texto(q, "SAT_IP").trimmed();
    FSequencialPDV = q.FieldByName(QStringLiteral("SEQUENCIAL_PDV")).AsFloat();
    FNomeImpressora = Texto(q, "NFCE_IMPRESSORA");
    FSerie = Texto(q, "SAT_SERIE");
    FFormaImpressao = Texto(q, "FORMA_IMPRESSAO");
    q.Close();
    if (FPortaSat.isEmpty() || FIpSat.isEmpty())
        throw Exception(MensagemParametros());
    verificaEndereco();
    leServidor(sequencialPDV);
}

TSAT::~TSAT()
{
    if (F_SAT)
        F_SAT->FechaConsultas();
}

void TSAT::verificaEndereco() const
{
    bool hostOk = true;
    for (QChar c : FIpSat)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')))
            hostOk = false;
    bool portaOk = false;
    const int porta = FPortaSat.toInt(&portaOk);
    if (!hostOk || !portaOk || porta <= 0 || porta > 65535)
        throw Exception(QStringLiteral("O endereço do SAT informado na Tela Parametros de PDV, aba SAT, é inválido: ") +
                        FIpSat + QLatin1Char(':') + FPortaSat);
}

void TSAT::leServidor(double sequencialPDV)
{
    db::Query q(AliasConexaoCupom());
    q.SQL().SetText(QString::fromLatin1(kSqlServidorSAT));
    q.ParamByName(QStringLiteral("sequencial_pdv")).SetAsFloat(sequencialPDV);
    q.Open();
    if (q.Eof())
        return;
    // The log-in is kept sealed and opened for each request; the users' SQL reads it as NULL.
    const double empresa = q.Fields(0).AsFloat();
    const auto selado = [&](const char* coluna) {
        return db::SegredoSelado(QStringLiteral("TORKA_PDV.SAT_SERVIDOR"), QString::fromLatin1(coluna), empresa,
                                 AliasConexaoCupom());
    };
    cnpjSelado_ = selado("CNPJ");
    grupoSelado_ = selado("GRUPO");
    usuarioSelado_ = selado("USUARIO");
    senhaSelada_ = selado("SENHA");
}

QString TSAT::url(const QString& caminho) const
{
    return QStringLiteral("http://") + FIpSat + QLatin1Char(':') + FPortaSat + caminho;
}

net::HttpRequest TSAT::requisicao(const QString& caminho) const
{
    const QString* selados[] = {&cnpjSelado_, &grupoSelado_, &usuarioSelado_, &senhaSelada_};
    QString valores[4];
    for (int i = 0; i < 4; ++i) {
        if (selados[i]->isEmpty())
            throw Exception(QStringLiteral("O acesso ao servidor SAT (CNPJ, grupo, usuário e senha) não está configurado "
                                           "para a empresa do PDV."));
        valores[i] = system::AbreSegredo(*selados[i], QString::fromLatin1(kContextos[i]));
        if (QuebraCookie(valores[i]))
            throw Exception(QStringLiteral("O acesso ao servidor SAT contém caractere não permitido (quebra de linha, "
                                           "\";\" ou \"&\")."));
    }
    net::HttpRequest r;
    r.url = url(caminho);
    r.contentType = "text/html";
    r.headers = {{"Accept", "*/*"}, {"Content-Language", "pt-br"}, {"Content-Encoding", "UFT-8"}};
    r.rawHeaderLines.append((QStringLiteral("Cookie: ManagerAPIWeb=cnpj=") + valores[0] + QStringLiteral("&grupo=") +
                             valores[1] + QStringLiteral("&usuario=") + valores[2] + QStringLiteral("&senha=") +
                             valores[3] + QLatin1Char(';'))
                                .toUtf8());
    for (QString& v : valores)
        v.fill(QLatin1Char(' '));
    return r;
}

QString TSAT::envia(const net::HttpRequest& r) const
{
    const net::HttpResponse resposta = F_SAT->IdHTTP1(r);
    if (!resposta.IsSuccess())
        throw Exception(QStringLiteral("HTTP %1 do servidor SAT (%2).").arg(resposta.status).arg(net::AddressForLog(r.url)));
    return r.downloadTo.isEmpty() ? QString::fromUtf8(resposta.body) : r.downloadTo;
}

QString TSAT::Get(const QString& caminho) const { return envia(requisicao(caminho)); }

QString TSAT::Post(const QString& caminho, const QString& corpo) const
{
    net::HttpRequest r = requisicao(caminho);
    r.method = "POST";
    r.body = corpo.toUtf8();
    return envia(r);
}

void TSAT::verificaExcecao(const QString& retorno) const
{
    if (!retorno.toUpper().contains(QLatin1String("EXCEPTION")))
        return;
    QString resto = retorno;
    for (int i = 0; i < 2; ++i) {
        const qsizetype p = FDelimitador.isEmpty() ? -1 : resto.indexOf(FDelimitador);
        if (p >= 0)
            resto = resto.mid(p + FDelimitador.size());
    }
    throw Exception(QLatin1Char(' ') + resto);
}

void TSAT::exigeDelimitador(const QString& retorno) const
{
    if (FDelimitador.isEmpty() || !retorno.contains(FDelimitador))
        throw Exception(QStringLiteral("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
                                       "diferente do Delimitador configurado no NeverStop, por favor verifique."));
}

QString TSAT::proximoCampo(QString& retorno) const
{
    const qsizetype p = retorno.indexOf(FDelimitador);
    QString campo;
    if (p < 0) {
        campo = retorno;
        retorno.clear();
    } else {
        campo = retorno.left(p);
        retorno.remove(0, p + FDelimitador.size());
    }
    return campo;
}

void TSAT::GerarTX2Sat(int, TNFCe& rCFe, const db::Dataset& q_Parametros, QTextEdit*)
{
    QStringList arquivo;
    arquivo << QStringLiteral("Formato=tx2") << QStringLiteral("IdIntegracao=") + FIdCupom << QStringLiteral("INCLUIR");
    TF_SAT& f = *F_SAT;
    f.Q_TagsSAT.Close();
    f.Q_TagsSAT.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(rCFe.id_NFCe);
    f.Q_TagsSAT.Open();
    if (!f.Q_TagsSAT.Eof())
        TF_SAT::GerarTags(arquivo, f.Q_TagsSAT);
    f.Q_TagsSatItem.Close();
    f.Q_TagsSatItem.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(FIdCupom.toDouble());
    for (f.Q_TagsSatItem.Open(); !f.Q_TagsSatItem.Eof(); f.Q_TagsSatItem.Next()) {
        arquivo << QStringLiteral("INCLUIRITEM");
        TF_SAT::GerarTags(arquivo, f.Q_TagsSatItem);
        arquivo << QStringLiteral("SALVARITEM");
    }
    f.Q_TagsRecebCupom.Close();
    f.Q_TagsRecebCupom.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(FIdCupom.toDouble());
    for (f.Q_TagsRecebCupom.Open(); !f.Q_TagsRecebCupom.Eof(); f.Q_TagsRecebCupom.Next()) {
        arquivo << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
        TF_SAT::GerarTags(arquivo, f.Q_TagsRecebCupom);
        arquivo << QStringLiteral("SALVARPARTE=PAGAMENTO");
    }
    const QString impressora = Texto(q_Parametros, "NFCE_IMPRESSORA");
    if (Texto(q_Parametros, "FORMA_IMPRESSAO") == QLatin1String("E") && !impressora.isEmpty())
        arquivo << QStringLiteral("Impressora=") + impressora;
    arquivo << QStringLiteral("SALVAR");
    f.FechaConsultas();
    rCFe.NFCe = arquivo;
}

edoc_kit::TRetornoManager TSAT::enviarCFESat(int vExisteCST900, TNFCe& rCFe, const db::Dataset& q_Parametros,
                                             QTextEdit* mmFita)
{
    try {
        GerarTX2Sat(vExisteCST900, rCFe, q_Parametros, mmFita);
        const QString texto = rCFe.NFCe.join(QStringLiteral("\r\n"));
        QString retorno = Post(QStringLiteral("/ManagerAPIWeb/nfce/envia"), CodificaURL(texto));
        try {
            db::Query q(AliasConexaoCupom());
            q.SQL().SetText(QString::fromLatin1(kSqlGravaTX2));
            q.ParamByName(QStringLiteral("P_TXT2")).SetAsString(texto);
            q.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(FIdCupom.toDouble());
            q.ExecSQL();
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Erro ao atualizar o TX2!\r") + e.Message());
        }
        verificaExcecao(retorno);
        if (retorno.isEmpty())
            throw Exception(QString::fromUtf16(kErroEnvio) + QStringLiteral("O retorno não foi preenchido pelo SAT"));
        exigeDelimitador(retorno);
        const QString completo = retorno;
        FProtocolo = proximoCampo(retorno);
        FChave = proximoCampo(retorno);
        const qsizetype p = retorno.indexOf(FDelimitador);
        FStat = p < 0 ? retorno : retorno.left(p);
        FDescricao = p < 0 ? QString() : retorno.mid(p);
        if (FStat != QLatin1String("06000"))
            throw Exception(QString::fromUtf16(kErroEnvio) + completo);
        edoc_kit::TRetornoManager resultado = ConsultarCFeSAT();
        ImprimirCFE(FChave);
        return resultado;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r") +
                        e.Message());
    }
}

edoc_kit::TRetornoManager TSAT::ConsultarCFeSAT()
{
    QString retorno = Get(QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=") +
                          CodificaURL(FIdCupom));
    if (retorno.isEmpty())
        throw Exception(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    if (retorno.toUpper().contains(QStringLiteral("NENHUM REGISTRO FOI ENCONTRADO")))
        throw TRegistroNaoEncontrado(QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
    verificaExcecao(retorno);
    exigeDelimitador(retorno);
    QString campos[10];
    for (QString& c : campos)
        c = proximoCampo(retorno);
    FChave = campos[0];
    FStat = campos[2];
    const QString data = QString(campos[4]).remove(QLatin1Char('-'));
    FDataEmissao = data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.left(4);
    FHoraEmissao = campos[5];
    FNumeroCupomConsulta = campos[6];
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = campos[9];

    edoc_kit::TRetornoManager resultado;
    resultado.id_documento = FIdCupom.toLongLong();
    resultado.numero_documento = FNumeroCupomConsulta;
    resultado.chaveAcesso = FChave;
    if (FStat == QLatin1String("06000")) {
        resultado.situacao = QStringLiteral("A");
        resultado.codigoRetorno = QStringLiteral("100");
        resultado.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
    } else if (FStat == QLatin1String("07000")) {
        resultado.situacao = QStringLiteral("C");
        resultado.codigoRetorno = QStringLiteral("101");
        resultado.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
    }
    atualizaSituacao(resultado.situacao);
    return resultado;
}

void TSAT::atualizaSituacao(const QString& situacao)
{
    try {
        db::Query q(AliasConexaoCupom());
        q.SQL().SetText(QString::fromLatin1(kSqlAtualizaSituacao));
        q.ParamByName(QStringLiteral("P_SITUACAO")).SetAsString(situacao);
        q.ParamByName(QStringLiteral("P_CHAVE")).SetAsString(FChave);
        q.ParamByName(QStringLiteral("P_NUMERO")).SetAsString(FNumeroCupomConsulta);
        q.ParamByName(QStringLiteral("P_SERIE")).SetAsString(FSerie);
        q.ParamByName(QStringLiteral("P_DATA_EMISSAO")).SetAsString(FDataEmissao + QLatin1Char(' ') + FHoraEmissao);
        q.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(FIdCupom.toDouble());
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Falha ao atualizar o cupom! ") + e.Message());
    }
}

edoc_kit::TRetornoManager TSAT::CancelarCFESAT(const QString& Chave_Acesso, const QString&)
{
    QString retorno = Post(QStringLiteral("/ManagerAPIWeb/nfce/cancela"), CodificaURL(QStringLiteral("chavenota=") + Chave_Acesso));
    verificaExcecao(retorno);
    exigeDelimitador(retorno);
    FProtocolo = proximoCampo(retorno);
    const qsizetype p = retorno.indexOf(FDelimitador);
    FStat = p < 0 ? retorno : retorno.left(p);
    FDescricao = p < 0 ? QString() : retorno.mid(p);
    edoc_kit::TRetornoManager resultado;
    resultado.id_documento = FIdCupom.toLongLong();
    resultado.protocoloCancelamento = FProtocolo;
    if (FStat == QLatin1String("07000")) {
        resultado.situacao = QStringLiteral("C");
        resultado.descricaoRetorno = FDescricao;
    } else {
        resultado.descricaoRetorno = QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r") + FStat +
                                     QStringLiteral(": ") + FDescricao;
    }
    return resultado;
}

QString TSAT::ImprimirCFE(const QString& chaveAcesso)
{
    const QString chave = CodificaURL(chaveAcesso);
    if (FFormaImpressao == QLatin1String("E")) {
        QString caminho = QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave +
                          QStringLiteral("&Url=0&ModoImpressao=impressora");
        if (!FNomeImpressora.isEmpty())
            caminho += QStringLiteral("&Impressora=") + CodificaURL(FNomeImpressora);
        return Get(caminho + QStringLiteral("&quantidade=1"));
    }
    const QString retorno =
        Get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave + QStringLiteral("&Url=1&ModoImpressao=PDF"));
    const QString digitos = SomenteNumeros(chaveAcesso);
    if (digitos.isEmpty())
        throw Exception(QStringLiteral("Atenção! Cupom sem chave de acesso: o PDF não foi baixado."));
    const QUrl endereco(retorno.trimmed(), QUrl::StrictMode);
    if (!endereco.isValid() || endereco.scheme().toLower() != QLatin1String("http") ||
        endereco.host().compare(FIpSat, Qt::CaseInsensitive) != 0 || endereco.port(80) != FPortaSat.toInt())
        throw Exception(QStringLiteral("Atenção! O PDF oferecido pelo SAT não está no seu servidor e não foi baixado: ") +
                        net::AddressForLog(retorno.trimmed()));
    net::HttpRequest r = requisicao(QString());
    r.url = endereco.toString(QUrl::FullyEncoded);
    r.downloadTo = PastaTemporaria() + digitos + QStringLiteral(".pdf");
    r.maxAnswerBytes = kMaximoPdf;
    ImprimeArquivo(envia(r));
    return retorno;
}

} // namespace torka::edoc::sat

#include "edoc/server/CaminhosManager.h"

#include "core/U_CodificaURL.h"
#include "platform/values/Exceptions.h"

#include <cstring>

namespace torka::edoc {

namespace {

using M = MetodoManager;

constexpr CaminhoManager kCaminhos[] = {
    {"envia", M::Post, "/ManagerAPIWeb/{tipo}/envia", "arquivo"},
    {"consultaLote", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
     "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote={lote}",
     ""},
    {"consultaChave", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
     "dtAutorizacao,numero,serie,nprotcanc&Filtro=chave={chave}",
     ""},
    {"consultaLoteCTe", M::Get,
     "/ManagerAPIWeb/cte/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,"
     "dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote={lote}",
     ""},
    {"consultaChaveCTe", M::Get,
     "/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,"
     "dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave={chave}",
     ""},
    {"resolve", M::Post, "/ManagerAPIWeb/{tipo}/resolve", "chaveNota"},
    {"descarta", M::Post, "/ManagerAPIWeb/{tipo}/descarta", "chaveNota"},
    {"cancela", M::Post, "/ManagerAPIWeb/{tipo}/cancela", ""},
    {"xmlCancelamento", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave={chave}", ""},
    // The CT-e's own consultation by key and its cancellation event's XML.
    {"consultaChaveCTe", M::Get,
     "/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,"
     "dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave={chave}",
     ""},
    {"xmlCancelamentoCTe", M::Get,
     "/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave={chave}", ""},
    {"xml", M::Get, "/ManagerAPIWeb/{tipo}/xml?ChaveNota={chave}", ""},
    {"xmlCTe", M::Get, "/ManagerAPIWeb/cte/xml?Grupo={grupo}&CNPJ={cnpj}&chavenota={chave}", ""},
    {"imprime", M::Get, "/ManagerAPIWeb/{tipo}/imprime?ChaveNota={chave}&url=1&ModoImpressao=PDF", ""},
    {"status", M::Get, "/ManagerAPIWeb/{tipo}/status", ""},
    {"modo", M::Get, "/ManagerAPIWeb/{tipo}/modo?Modo={modo}", ""},
    {"modoAtual", M::Get, "/ManagerAPIWeb/{tipo}/modo?getconfig", ""},
    // Whether the DANFE prints the items' taxable unit and quantity ("1") or the sold ones ("0").
    {"modoUnidadeTributada", M::Get, "/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada={valor}", ""},
    {"configuracao", M::Get, "/ManagerAPIWeb/{tipo}/modo?GetConfig=1", ""},
    // The cargo manifest's consults: after a send, by key; its own XML and cancellation event.
    {"consultaEnvioMDFe", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?Campos=nprotenvio,chave,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,"
     "nmdf,serie,nprotcanc,dtEncerramento,nprotenc,nlote&Filtro=chave={chave}",
     ""},
    {"consultaChaveMDFe", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
     "dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc&Filtro=chave={chave}",
     ""},
    {"encerra", M::Post, "/ManagerAPIWeb/{tipo}/encerra",
     "ChaveNota,DHEvento,NumProtocolo,SequenciaEvento,DataEncerramento,CodUfEncerramento,CodMunicipioEncerramento"},
    {"inccond", M::Post, "/ManagerAPIWeb/{tipo}/inccond",
     "ChaveNota,DHEvento,NumProtocolo,SequenciaEvento,Documento,NomeCondutor,CPFCondutor"},
    {"imprimeMDFe", M::Get, "/ManagerAPIWeb/{tipo}/imprime?ChaveNota={chave}&Url=1", ""},
    {"email", M::Post, "/ManagerAPIWeb/{tipo}/email", ""},
    {"xmlMDFe", M::Get, "/ManagerAPIWeb/{tipo}/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave={chave}", ""},
    {"xmlCancelamentoMDFe", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave={chave}", ""},
    // The service invoices' consults: by the server's handle, by the note (integration id), by the
    // RPS number and series, and the handle of a note.
    {"consultaNFSeHandle", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
     "dtAutorizacao,nrps,serie,nprotcanc&visao=TspdNFSe&Filtro=handle={handle}",
     ""},
    {"consultaNFSeIntegracao", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
     "dtAutorizacao,nrps,serie,nprotcanc&visao=TspdNFSe&Filtro=idintegracao={id}",
     ""},
    {"consultaNFSeRPS", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
     "dtAutorizacao,nrps,serie,nprotcanc&Visao=TspdNFSe&Filtro=cnpj={cnpj}+and+nrps={numero}+and+serie={serie}",
     ""},
    {"handleNFSe", M::Get,
     "/ManagerAPIWeb/{tipo}/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj={cnpj}+and+idintegracao={id}", ""},
    // The service invoices' XML export (the reply is the file's address) and print: the PDF's
    // address, or printed by the server on its own default printer.
    {"exportaXmlNFSe", M::Post, "/ManagerAPIWeb/{tipo}/exportaxml", ""},
    {"imprimeNFSe", M::Get,
     "/ManagerAPIWeb/{tipo}/imprime?NomeCidade={cidade}&NumRPS={numero}&SerieRPS={serie}&ChaveNota={chave}&url=1", ""},
    {"imprimeNFSeServidor", M::Get,
     "/ManagerAPIWeb/{tipo}/imprime?NomeCidade={cidade}&NumRPS={numero}&SerieRPS={serie}&ChaveNota={chave}"
     "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0",
     ""},
    // The printed forms: the CT-e's PDF address, and each kind printed by the server on the
    // printer named (empty: the server's default; the CT-e always on the default).
    {"imprimeCTe", M::Get, "/ManagerAPIWeb/cte/imprime?ChaveNota={chave}&url=1", ""},
    {"imprimeImpressora", M::Get,
     "/ManagerAPIWeb/{tipo}/imprime?ChaveNota={chave}&Impressora={impressora}&ModoImpressao=Impressora&quantidade=1&Url=0", ""},
    {"imprimeCTeImpressora", M::Get,
     "/ManagerAPIWeb/cte/imprime?ChaveNota={chave}&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1", ""},
    {"imprimeNFSeImpressora", M::Get,
     "/ManagerAPIWeb/{tipo}/imprime?NomeCidade={cidade}&NumRPS={numero}&SerieRPS={serie}&ChaveNota={chave}"
     "&Impressora={impressora}&ModoImpressao=Impressora&quantidade=1&Url=0",
     ""},
    {"vencimentoCertificado", M::Get, "/ManagerAPIWeb/{tipo}/modo?GETVENCIMENTOCERTIFICADO&Grupo={grupo}&CNPJ={cnpj}", ""},
    {"vencimentoCertificadoCidade", M::Get,
     "/ManagerAPIWeb/{tipo}/modo?GETVENCIMENTOCERTIFICADO&nomecidade={cidade}&Grupo={grupo}&CNPJ={cnpj}", ""},
};

} // namespace

std::span<const CaminhoManager> TabelaCaminhosManager() { return kCaminhos; }

const CaminhoManager& CaminhoDe(const char* nome)
{
    for (const CaminhoManager& c : kCaminhos)
        if (std::strcmp(c.nome, nome) == 0)
            return c;
    throw Exception(QStringLiteral("Operação do servidor e-Doc desconhecida: ") + QString::fromLatin1(nome));
}

QString MontaCaminho(const char* nome, const QString& tipo, const QList<QPair<QString, QString>>& valores)
{
    QString caminho = QString::fromLatin1(CaminhoDe(nome).caminho);
    caminho.replace(QLatin1String("{tipo}"), tipo);
    QString saida;
    qsizetype i = 0;
    while (i < caminho.size()) {
        const qsizetype abre = caminho.indexOf(QLatin1Char('{'), i);
        if (abre < 0) {
            saida += QStringView(caminho).mid(i);
            break;
        }
        const qsizetype fecha = caminho.indexOf(QLatin1Char('}'), abre);
        saida += QStringView(caminho).mid(i, abre - i);
        const QString chave = caminho.mid(abre + 1, fecha - abre - 1);
        bool achou = false;
        for (const auto& [n, v] : valores)
            if (n == chave) {
                saida += CodificaURL(v);
                achou = true;
                break;
            }
        if (!achou)
            throw Exception(QStringLiteral("Falta o valor \"%1\" do caminho %2.").arg(chave, QString::fromLatin1(nome)));
        i = fecha + 1;
    }
    return saida;
}

} // namespace torka::edoc

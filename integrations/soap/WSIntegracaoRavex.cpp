#include "integrations/soap/WSIntegracaoRavex.h"

#include "core/soap/CamposSoap.h"

#include <QUrl>

namespace torka::integrations::soap {

using namespace net::soap;

namespace tabelas_ravex {

constexpr std::string_view N = kRavexNsModelo;
constexpr Kind T = Kind::String, I = Kind::Int, B = Kind::Boolean, D = Kind::Decimal, DT = Kind::DateTime;

// Message classes, fields in the order of the service's schema.
constexpr FieldInfo kReservasResult[] = {Objeto("sgrRetornaReservasCliente", "sgrRetornaReservasCliente")};
constexpr FieldInfo kReturnDataset[] = {Opcional("schema", Kind::Any)};
constexpr FieldInfo kReservas[] = {Lista("Table", "Table1")};
constexpr FieldInfo kAdicionarResult[] = {Obrigatorio("ReturnID", I), Opcional("ReturnDescription"),
                                          Objeto("ReturnDataset", "ReturnDataset")};
constexpr FieldInfo kRetorno[] = {Obrigatorio("Id", I), Opcional("Mensagem"), Opcional("Identificador")};
constexpr FieldInfo kTable1[] = {
    Opcional("CDMONIT"), Opcional("CDPROGRAMACAO"), Opcional("NRPLACA"), Opcional("CARRETA1"), Opcional("NRCPFMOT"),
    Opcional("DSMOT"), Opcional("FLSITUACAO"), Opcional("DSFLSITUACAO"), Opcional("CDCIDORIG"), Opcional("DSNOMECIDORIG"),
    Opcional("CDCIDDEST"), Opcional("DSNOMECIDDEST"), Opcional("NRCONTROLEPROGRAMACAO1"), Opcional("NRCONTROLEPROGRAMACAO2"),
    Opcional("NRCONTROLEPROGRAMACAO3"), Opcional("NRCONTROLEPROGRAMACAO4"), Opcional("NRCONTROLEPROGRAMACAO6"),
    Obrigatorio("DTINCL", DT), Opcional("CARACTERISTICAVEICULO"), Opcional("DSNOMEDESTINATARIO"),
    Obrigatorio("DTPREVORIG", DT), Obrigatorio("DTPREVCHEGADA", DT), Obrigatorio("DTULTPOS", DT),
    Opcional("PROGRAMADORINCLUSAO")};
constexpr FieldInfo kCancelaResult[] = {Obrigatorio("Codigo", I), Opcional("Mensagem")};
constexpr FieldInfo kEditarResult[] = {Obrigatorio("ReturnID", I), Opcional("ReturnDescription"),
                                       Objeto("ReturnDataset", "ReturnDataset")};
constexpr FieldInfo kProgramacao[] = {
    Opcional("nrProgramacao"), Opcional("cdProduto"), Anulavel("vlPeso", D), Opcional("cdTipoCarga"),
    Opcional("nrCGCCPFLocalCarregamento"), Obrigatorio("dtPrevIniCarreg", DT), Obrigatorio("dtPrevFimCarreg", DT),
    Obrigatorio("dtConfirmacao", DT), Lista("destinatarios", "DestinatarioProgramacao")};
constexpr FieldInfo kDestinatario[] = {
    Opcional("nrCGCCPFLocalDescarga"), Opcional("dsCliDestino"), Opcional("cdCidDestino"), Obrigatorio("dtPrevChegada", DT),
    Opcional("cdProdutoDestinatario"), Anulavel("vlProdutoDestinatario", D), Opcional("nrControleProgramacao1"),
    Opcional("Observacao"), Opcional("flTrocaNota")};
constexpr FieldInfo kViagem[] = {
    Opcional("Identificador"), Obrigatorio("EstimativaInicio", DT), Obrigatorio("EstimativaFim", DT),
    Anulavel("IdCliente", I), Anulavel("IdEmbarcador", I), Anulavel("IdUnidade", I), Opcional("CNPJUnidade"),
    Anulavel("IdCooperativa", I), Anulavel("IdTransportadora", I), Opcional("CodigoOrigem"), Opcional("Origem"),
    Opcional("CodigoDestino"), Opcional("Destino"), Anulavel("TemperaturaMinima", I), Anulavel("TemperaturaMaxima", I),
    Opcional("Produto"), Opcional("Observacoes"), Opcional("Motorista"), Opcional("Placa"), Opcional("FoneMotorista"),
    Opcional("Tipo"), Anulavel("Peso", D), Anulavel("Valor", D), Anulavel("Cubagem", D), Obrigatorio("ViagemPrioritaria", I),
    Lista("Entregas", "Entrega"), Opcional("NumeroOrdemCarregamento"), Obrigatorio("QtdCaixas", I),
    Obrigatorio("PossuiOrdemEspecial", B), Anulavel("InicioCarregamento", DT), Anulavel("FimCarregamento", DT),
    Anulavel("InicioPreFrio", DT)};
constexpr FieldInfo kAnomalia[] = {
    Obrigatorio("TipoRetorno", I), Opcional("SenhaControle"), Opcional("CodigoMotivo"), Opcional("Motivo"),
    Obrigatorio("IdSetor", I), Opcional("Setor"), Obrigatorio("IdArea", I), Opcional("Area"), Opcional("Observacao"),
    Obrigatorio("IdUsuario", I), Obrigatorio("IdOperador", I), Opcional("LoginUsuario"), Opcional("Operador"),
    Opcional("NumeroViagem"), Opcional("CNPJUnidade"), Opcional("NumeroNF"), Opcional("SerieNF"), Opcional("Placa"),
    Obrigatorio("IdViagem", I), Obrigatorio("DevolucaoContabil", B), Lista("ItensDevolvidos", "ItemAnomalia")};
// "Orderm" is the service's own spelling.
constexpr FieldInfo kCoordenadaRoteiro[] = {Obrigatorio("Latitude", D), Obrigatorio("Longitude", D), Obrigatorio("Orderm", I)};
constexpr FieldInfo kIndicadores[] = {
    Obrigatorio("TripId", I), Obrigatorio("EfetividadeNF", D), Obrigatorio("Devolucao", D), Obrigatorio("Reentrega", D),
    Obrigatorio("ViagensAprovadasFrio", D), Obrigatorio("Homologacao", D), Obrigatorio("Largada", D), Opcional("Motivo")};
constexpr FieldInfo kRoteiroViagem[] = {Opcional("Identificador"), Opcional("Placa"),
                                        Lista("Coordenadas", "CoordenadaRoteiro"), Opcional("Observacoes")};
constexpr FieldInfo kViagemPlanejada[] = {
    Obrigatorio("Id", I), Opcional("Identificador"), Obrigatorio("DataCriacao", DT), Obrigatorio("DataEstimada", DT),
    Opcional("CodigoRota"), Obrigatorio("IdVeiculo", I), Obrigatorio("PesoTotal", D), Obrigatorio("PesoLiquidoTotal", D),
    Obrigatorio("CubagemTotal", D), Obrigatorio("ValorTotal", D), Obrigatorio("QtdCaixas", I), Obrigatorio("QtdEntregas", I),
    Anulavel("DataConfirmacao", DT), Opcional("Observacoes"), Anulavel("IdEmbarcador", I), Anulavel("IdUnidade", I),
    Anulavel("IdCooperativa", I), Anulavel("IdTransportadora", I), Obrigatorio("Status", I), Opcional("Placa"),
    Opcional("CNPJUnidade"), Opcional("OrdemEmbarque"), Opcional("Doca"), Lista("Entregas", "EntregaPlanejada")};
constexpr FieldInfo kEntregaPlanejada[] = {
    Obrigatorio("Id", I), Obrigatorio("DataCriacao", DT), Opcional("CodigoCliente"), Obrigatorio("IdReferencia", I),
    Obrigatorio("PesoTotal", D), Obrigatorio("PesoLiquidoTotal", D), Obrigatorio("CubagemTotal", D),
    Obrigatorio("ValorTotal", D), Obrigatorio("QtdCaixas", I), Obrigatorio("Sequencia", I), Opcional("Observacoes"),
    Obrigatorio("Status", I), Obrigatorio("EstimativaInicio", DT), Obrigatorio("EstimativaFim", DT)};
constexpr FieldInfo kStatusVeiculo[] = {Opcional("Placa"), Opcional("Status"), Obrigatorio("CodigoStatus", I)};
constexpr FieldInfo kItemAnomalia[] = {
    Opcional("Codigo"), Anulavel("QtdeDevolvida", D), Anulavel("PesoBrutoDevolvido", D), Anulavel("PesoLiquidoDevolvido", D),
    Opcional("NFDevolucao"), Opcional("SerieNFDevolucao"), Opcional("CodigoMotivo"), Opcional("Motivo"),
    Obrigatorio("IdSetor", I), Opcional("Setor"), Obrigatorio("IdArea", I), Opcional("Area")};
constexpr FieldInfo kNotaEntregue[] = {
    Opcional("Identificador"), Obrigatorio("IdViagem", I), Opcional("Placa"), Opcional("NotaFiscal"), Obrigatorio("Serie", I),
    Obrigatorio("InicioEntrega", DT), Obrigatorio("ConclusaoEntrega", DT), Obrigatorio("EntregaManual", B),
    Obrigatorio("IdOperador", I), Opcional("Operador")};
constexpr FieldInfo kPessoa[] = {Opcional("Cargo"), Opcional("Celular"), Opcional("Codigo"),
                                 Opcional("Email"), Opcional("Fone"), Opcional("Nome")};
constexpr FieldInfo kMotorista[] = {
    Opcional("Apelido"), Opcional("Nome"), Opcional("Endereco"), Opcional("Complemento"), Opcional("Cep"), Opcional("Cidade"),
    Opcional("Estado"), Opcional("RG"), Opcional("CPF"), Opcional("CNH"), Opcional("Categoria"), Opcional("TelefoneCasa"),
    Opcional("Celular"), Opcional("Email"), Anulavel("DataAdmissao", DT), Anulavel("DataDemissao", DT), Obrigatorio("Ativo", B),
    Anulavel("LicencaMotoristaVencimento", DT), Anulavel("DataLicenca", DT), Opcional("NomePai"), Opcional("NomeMae"),
    Obrigatorio("TempoServico", I), Anulavel("DataValidadeCNH", DT), Opcional("TelefoneTrabalho")};
constexpr FieldInfo kItem[] = {
    Obrigatorio("Sequencia", I), Opcional("Codigo"), Opcional("Descricao"), Opcional("Unidade"), Obrigatorio("Quantidade", D),
    Obrigatorio("ValorUnitario", D), Obrigatorio("PesoUnitario", D), Obrigatorio("PesoTotalBruto", D),
    Obrigatorio("PesoTotalLiquido", D), Obrigatorio("PesoLiquidoUnitario", D), Obrigatorio("CubagemUnitaria", D),
    Opcional("Lote"), Anulavel("ValidoAte", DT), Anulavel("FabricadoEm", DT), Obrigatorio("DiasValidade", I)};
constexpr FieldInfo kEntrega[] = {
    Obrigatorio("Sequencia", I), Opcional("Codigo"), Opcional("Referencia"), Anulavel("Latitude", D), Anulavel("Longitude", D),
    Obrigatorio("EstimativaInicio", DT), Obrigatorio("EstimativaFim", DT), Anulavel("Peso", D), Anulavel("Cubagem", D),
    Anulavel("Valor", D), Opcional("Endereco"), Opcional("Bairro"), Opcional("Cidade"), Opcional("TipoCliente"),
    Lista("NotasFiscais", "NotaFiscal"), Obrigatorio("QtdCaixas", I), Anulavel("TempoEntrega", I),
    Opcional("IniRecebManha"), Opcional("FimRecebManha"), Opcional("IniRecebTarde"), Opcional("FimRecebTarde")};
constexpr FieldInfo kNotaFiscal[] = {
    Obrigatorio("Sequencia", I), Opcional("Numero"), Anulavel("Serie", I), Opcional("TipoOperacao"), Opcional("Referencia"),
    Obrigatorio("EstimativaInicio", DT), Obrigatorio("EstimativaFim", DT), Anulavel("Peso", D), Anulavel("PesoLiquido", D),
    Anulavel("Cubagem", D), Anulavel("Valor", D), Opcional("Observacoes"), Opcional("CodigoVendedor"),
    Opcional("CodigoPromotor"), Opcional("CodigoSupervisor"), Opcional("CodigoGerente"), Opcional("IdVendedor"),
    Opcional("NomeVendedor"), Opcional("FoneVendedor"), Opcional("EmailVendedor"), Opcional("NomeSupervisor"),
    Opcional("FoneSupervisor"), Opcional("EmailSupervisor"), Opcional("IdPromotor"), Opcional("NomePromotor"),
    Opcional("FonePromotor"), Opcional("EmailPromotor"), Opcional("IdGerente"), Opcional("NomeGerente"),
    Opcional("FoneGerente"), Opcional("EmailGerente"), Lista("Itens", "Item"), Anulavel("DivisaoEmpresarial", I),
    Opcional("NumeroOrdem"), Obrigatorio("QtdCaixas", I), Obrigatorio("OrdemEspecial", B), Anulavel("NumeroPedido", I)};
constexpr FieldInfo kRetornoDevolucao[] = {
    Obrigatorio("TipoRetorno", I), Opcional("SenhaControle"), Opcional("CodigoMotivo"), Opcional("Motivo"),
    Opcional("NumeroViagem"), Opcional("CNPJUnidade"), Opcional("NumeroNF"), Opcional("Placa"), Obrigatorio("IdViagem", I),
    Lista("ItensDevolvidos", "ItemDevolucao")};
// "CubagemDevolida" is the service's own spelling.
constexpr FieldInfo kItemDevolucao[] = {
    Opcional("Codigo"), Anulavel("QtdeDevolvida", D), Anulavel("ValorDevolvido", D), Anulavel("PesoBrutoDevolvido", D),
    Anulavel("PesoLiquidoDevolvido", D), Anulavel("CubagemDevolida", D), Opcional("NFDevolucao"), Opcional("SerieNFDevolucao")};
constexpr FieldInfo kCliente[] = {
    Obrigatorio("Latitude", D), Obrigatorio("Longitude", D), Opcional("Nome"), Opcional("Cidade"), Opcional("Codigo"),
    Opcional("Endereco"), Opcional("Email"), Opcional("Telefone"), Opcional("Cep"), Opcional("Bairro")};
constexpr FieldInfo kTransportadora[] = {
    Opcional("Nome"), Opcional("NomeFantasia"), Opcional("CNPJ"), Opcional("Endereco"), Opcional("Complemento"),
    Opcional("CEP"), Opcional("Cidade"), Opcional("Estado"), Opcional("Fone"), Opcional("Fax"), Opcional("Celular"),
    Opcional("Fone2"), Opcional("Email"), Opcional("Skype"), Opcional("Email2"), Opcional("EmailsPanico"),
    Opcional("Observacoes"), Opcional("Website"), Obrigatorio("Unidade", B), Obrigatorio("Cooperativa", B)};
constexpr FieldInfo kProduto[] = {Opcional("Codigo"), Opcional("Descricao"), Anulavel("Peso", D), Anulavel("Cubagem", D),
                                  Anulavel("Valor", D), Opcional("Unidade"), Obrigatorio("Status", I)};

// The classes in the order of their registration; the pairs whose names end in
// "2" are second names of one XML type (the SOAP interface uses the first).
constexpr ClassInfo kClasses[] = {
    {N, "sgrRetornaReservasClienteResult", kReservasResult, {}, true},  // sgrRetornaReservasClienteResult2
    {N, "ReturnDataset", kReturnDataset, {}, true},
    {N, "ReturnDataset", kReturnDataset, {}, true},                     // ReturnDataset2
    {N, "sgrRetornaReservasCliente", kReservas, {}, true},
    {N, "sgrRetornaReservasClienteResult", kReservasResult, {}, true},
    {N, "sgrAdicionarProgramacaoResult", kAdicionarResult, {}, true},
    {N, "Retorno", kRetorno, {}, true},                                 // Retorno2
    {N, "Retorno", kRetorno, {}, true},
    {N, "Table1", kTable1, {}, true},
    {N, "sgrCancelaProgramacaoResult", kCancelaResult, {}, true},       // sgrCancelaProgramacaoResult2
    {N, "sgrCancelaProgramacaoResult", kCancelaResult, {}, true},
    {N, "sgrEditarProgramacaoResult", kEditarResult, {}, true},
    {N, "programacao", kProgramacao, {}, true},
    {N, "DestinatarioProgramacao", kDestinatario, {}, true},
    {N, "Viagem", kViagem, {}, true},
    {N, "Anomalia", kAnomalia, {}, true},
    {N, "CoordenadaRoteiro", kCoordenadaRoteiro, {}, true},
    {N, "Indicadores", kIndicadores, {}, true},
    {N, "RoteiroViagem", kRoteiroViagem, {}, true},
    {N, "ViagemPlanejada", kViagemPlanejada, {}, true},
    {N, "EntregaPlanejada", kEntregaPlanejada, {}, true},
    {N, "StatusVeiculo", kStatusVeiculo, {}, true},                     // StatusVeiculo2
    {N, "StatusVeiculo", kStatusVeiculo, {}, true},
    {N, "ItemAnomalia", kItemAnomalia, {}, true},
    {N, "NotaEntregue", kNotaEntregue, {}, true},
    {N, "Pessoa", kPessoa, {}, true},
    {N, "Motorista", kMotorista, {}, true},
    {N, "Item", kItem, {}, true},
    {N, "Entrega", kEntrega, {}, true},
    {N, "NotaFiscal", kNotaFiscal, {}, true},
    {N, "RetornoDevolucao", kRetornoDevolucao, {}, true},
    {N, "ItemDevolucao", kItemDevolucao, {}, true},
    {N, "Cliente", kCliente, {}, true},
    {N, "Transportadora", kTransportadora, {}, true},
    {N, "Produto", kProduto, {}, true},
};

constexpr TypeInfo kListas[] = {
    {"ArrayOfEntrega", N, "ArrayOfEntrega"},
    {"ArrayOfTable1", N, "ArrayOfTable1"},
    {"ArrayOfDestinatarioProgramacao", N, "ArrayOfDestinatarioProgramacao"},
    {"ArrayOfAnomalia2", N, "ArrayOfAnomalia"},
    {"ArrayOfAnomalia", N, "ArrayOfAnomalia"},
    {"ArrayOfItemAnomalia", N, "ArrayOfItemAnomalia"},
    {"ArrayOfCoordenadaRoteiro", N, "ArrayOfCoordenadaRoteiro"},
    {"ArrayOfEntregaPlanejada", N, "ArrayOfEntregaPlanejada"},
    {"ArrayOfNotaEntregue2", N, "ArrayOfNotaEntregue"},
    {"ArrayOfNotaEntregue", N, "ArrayOfNotaEntregue"},
    {"ArrayOfIndicadores", N, "ArrayOfIndicadores"},
    {"ArrayOfNotaFiscal", N, "ArrayOfNotaFiscal"},
    {"ArrayOfItem", N, "ArrayOfItem"},
    {"ArrayOfItemDevolucao", N, "ArrayOfItemDevolucao"},
    {"ArrayOfRetornoDevolucao2", N, "ArrayOfRetornoDevolucao"},
    {"ArrayOfRetornoDevolucao", N, "ArrayOfRetornoDevolucao"},
};

// Parameters, typed for the SOAP interface.
constexpr FieldInfo P(std::string_view name, Kind kind = T) { return Obrigatorio(name, kind); }
constexpr FieldInfo kProgramacaoParams[] = {P("Login"), P("Senha"), P("CNPJUnidade"), P("IdUnidade", I),
                                            Objeto("programacao", "programacao")};
constexpr FieldInfo kCancelaProgramacao[] = {P("Login"), P("Senha"), P("CNPJUnidade"), P("IdUnidade", I), P("cdProgramacao"),
                                             P("cdMotivoCancelaProg"), P("dsDetalhamentoCancela"), P("dsEmail")};
constexpr FieldInfo kRetornaReservas[] = {P("Login"), P("Senha"), P("CNPJUnidade"), P("IdUnidade", I),
                                          P("dtInicial", DT), P("dtFinal", DT)};
constexpr FieldInfo kAutenticar[] = {P("Login"), P("Senha")};
constexpr FieldInfo kImportarViagem[] = {P("Login"), P("Senha"), Objeto("Viagem", "Viagem")};
constexpr FieldInfo kImportarVendedor[] = {P("Login"), P("Senha"), Objeto("Vendedor", "Pessoa")};
constexpr FieldInfo kImportarGerente[] = {P("Login"), P("Senha"), Objeto("Gerente", "Pessoa")};
constexpr FieldInfo kImportarSupervisor[] = {P("Login"), P("Senha"), Objeto("Supervisor", "Pessoa")};
constexpr FieldInfo kImportarPromotor[] = {P("Login"), P("Senha"), Objeto("Promotor", "Pessoa")};
constexpr FieldInfo kImportarMotorista[] = {P("Login"), P("Senha"), Objeto("Motorista", "Motorista")};
constexpr FieldInfo kGravarLog[] = {P("Login"), P("Senha"), P("Texto"), P("Arquivo")};
constexpr FieldInfo kImportarCliente[] = {P("Login"), P("Senha"), Objeto("Cliente", "Cliente")};
constexpr FieldInfo kImportarTransportadora[] = {P("Login"), P("Senha"), Objeto("Transportadora", "Transportadora")};
constexpr FieldInfo kImportarProduto[] = {P("Login"), P("Senha"), Objeto("Produto", "Produto")};
constexpr FieldInfo kRetornarPeriodo[] = {P("Login"), P("Senha"), P("CNPJEmissor"), P("viagemFechadas", B),
                                          P("viagensCanceladas", B), P("periodoHoras", I)};
constexpr FieldInfo kCancelarViagem[] = {P("Login"), P("Senha"), P("IdViagem", I), P("Identificador"), P("Cnpj"), P("Anomalia")};
constexpr FieldInfo kConsultaIndicadores[] = {P("Login"), P("Senha"), P("IdUnidade", I), P("TipoRetorno"),
                                              P("CNPJTransportadora"), P("InicioPeriodo", DT), P("FimPeriodo", DT)};
constexpr FieldInfo kImportarRoteiro[] = {P("Login"), P("Senha"), Objeto("Roteiro", "RoteiroViagem")};
constexpr FieldInfo kRetornarNFs[] = {P("Login"), P("Senha"), P("CNPJEmissor"), P("viagemFechadas", B), P("periodoHoras", I)};
constexpr FieldInfo kPlaca[] = {P("Login"), P("Senha"), P("Placa")};
constexpr FieldInfo kImportarViagemPlanejada[] = {P("Login"), P("Senha"), Objeto("ViagemPlanejada", "ViagemPlanejada")};
constexpr FieldInfo kCancelarViagemPlanejada[] = {P("Login"), P("Senha"), P("IdViagem", I), P("Identificador"), P("Anomalia")};

constexpr FieldInfo Resultado(std::string_view element, std::string_view type) { return Objeto(element, type); }
constexpr FieldInfo ResultadoLista(std::string_view element, std::string_view item) { return Lista(element, item); }

constexpr OperationInfo kSoapOperations[] = {
    {"sgrImportarProgramacao", kProgramacaoParams, Resultado("sgrImportarProgramacaoResult", "sgrAdicionarProgramacaoResult")},
    {"sgrAdicionarProgramacao", kProgramacaoParams, Resultado("sgrAdicionarProgramacaoResult", "sgrAdicionarProgramacaoResult")},
    {"sgrCancelaProgramacao", kCancelaProgramacao, Resultado("sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult")},
    {"sgrEditarProgramacao", kProgramacaoParams, Resultado("sgrEditarProgramacaoResult", "sgrEditarProgramacaoResult")},
    {"sgrRetornaReservasCliente", kRetornaReservas, Resultado("sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult")},
    {"Autenticar", kAutenticar, Resultado("AutenticarResult", "Retorno")},
    {"ImportarViagem", kImportarViagem, Resultado("ImportarViagemResult", "Retorno")},
    {"ImportarVendedor", kImportarVendedor, Resultado("ImportarVendedorResult", "Retorno")},
    {"ImportarGerente", kImportarGerente, Resultado("ImportarGerenteResult", "Retorno")},
    {"ImportarSupervisor", kImportarSupervisor, Resultado("ImportarSupervisorResult", "Retorno")},
    {"ImportarPromotor", kImportarPromotor, Resultado("ImportarPromotorResult", "Retorno")},
    {"ImportarMotorista", kImportarMotorista, Resultado("ImportarMotoristaResult", "Retorno")},
    {"GravarLog", kGravarLog, {}, false},
    {"ImportarCliente", kImportarCliente, Resultado("ImportarClienteResult", "Retorno")},
    {"ImportarTransportadora", kImportarTransportadora, Resultado("ImportarTransportadoraResult", "Retorno")},
    {"ImportarProduto", kImportarProduto, Resultado("ImportarProdutoResult", "Retorno")},
    {"RetornarViagemDevolucao", kRetornarPeriodo, ResultadoLista("RetornarViagemDevolucaoResult", "RetornoDevolucao")},
    {"CancelarViagem", kCancelarViagem, Resultado("CancelarViagemResult", "Retorno")},
    {"ConsultaIndicadores", kConsultaIndicadores, ResultadoLista("ConsultaIndicadoresResult", "Indicadores")},
    {"ImportarRoteiroViagem", kImportarRoteiro, Resultado("ImportarRoteiroViagemResult", "Retorno")},
    {"RetornarAnomalias", kRetornarPeriodo, ResultadoLista("RetornarAnomaliasResult", "Anomalia")},
    {"RetornarNFsEntregues", kRetornarNFs, ResultadoLista("RetornarNFsEntreguesResult", "NotaEntregue")},
    {"RetornarStatusVeiculo", kPlaca, Resultado("RetornarStatusVeiculoResult", "StatusVeiculo")},
    {"ConsultarPlacaDisponivel", kPlaca, Resultado("ConsultarPlacaDisponivelResult", "StatusVeiculo")},
    {"ImportarViagemFaturada", kImportarViagem, Resultado("ImportarViagemFaturadaResult", "Retorno")},
    {"ImportarViagemPlanejada", kImportarViagemPlanejada, Resultado("ImportarViagemPlanejadaResult", "Retorno")},
    {"CancelarViagemPlanejada", kCancelarViagemPlanejada, Resultado("CancelarViagemPlanejadaResult", "Retorno")},
};

// The plain HTTP bindings: every parameter a text.
constexpr FieldInfo kHttpCancelaProgramacao[] = {P("Login"), P("Senha"), P("CNPJUnidade"), P("IdUnidade"), P("cdProgramacao"),
                                                 P("cdMotivoCancelaProg"), P("dsDetalhamentoCancela"), P("dsEmail")};
constexpr FieldInfo kHttpRetornaReservas[] = {P("Login"), P("Senha"), P("CNPJUnidade"), P("IdUnidade"), P("dtInicial"), P("dtFinal")};
constexpr FieldInfo kHttpRetornarPeriodo[] = {P("Login"), P("Senha"), P("CNPJEmissor"), P("viagemFechadas"),
                                              P("viagensCanceladas"), P("periodoHoras")};
constexpr FieldInfo kHttpCancelarViagem[] = {P("Login"), P("Senha"), P("IdViagem"), P("Identificador"), P("Cnpj"), P("Anomalia")};
constexpr FieldInfo kHttpRetornarNFs[] = {P("Login"), P("Senha"), P("CNPJEmissor"), P("viagemFechadas"), P("periodoHoras")};
constexpr FieldInfo kHttpCancelarViagemPlanejada[] = {P("Login"), P("Senha"), P("IdViagem"), P("Identificador"), P("Anomalia")};

constexpr OperationInfo kHttpOperations[] = {
    {"sgrCancelaProgramacao", kHttpCancelaProgramacao, Resultado("sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult")},
    {"sgrRetornaReservasCliente", kHttpRetornaReservas, Resultado("sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult")},
    {"Autenticar", kAutenticar, Resultado("AutenticarResult", "Retorno")},
    {"GravarLog", kGravarLog, {}, false},
    {"RetornarViagemDevolucao", kHttpRetornarPeriodo, ResultadoLista("RetornarViagemDevolucaoResult", "RetornoDevolucao")},
    {"CancelarViagem", kHttpCancelarViagem, Resultado("CancelarViagemResult", "Retorno")},
    {"RetornarAnomalias", kHttpRetornarPeriodo, ResultadoLista("RetornarAnomaliasResult", "Anomalia")},
    {"RetornarNFsEntregues", kHttpRetornarNFs, ResultadoLista("RetornarNFsEntreguesResult", "NotaEntregue")},
    {"RetornarStatusVeiculo", kPlaca, Resultado("RetornarStatusVeiculoResult", "StatusVeiculo")},
    {"ConsultarPlacaDisponivel", kPlaca, Resultado("ConsultarPlacaDisponivelResult", "StatusVeiculo")},
    {"CancelarViagemPlanejada", kHttpCancelarViagemPlanejada, Resultado("CancelarViagemPlanejadaResult", "Retorno")},
};

constexpr InterfaceInfo kInterfaces[] = {
    {"SiviraFullWebServiceSoap", N, "urn:torka:ravex:namespace-do-servico/%operationName%", Style::Document,
     kSoapOperations},
    {"SiviraFullWebServiceHttpGet", N, "", Style::Document, kHttpOperations},
    {"SiviraFullWebServiceHttpPost", N, "", Style::Document, kHttpOperations},
};

constexpr Contract kContrato{kClasses, {}, kInterfaces, kListas};
static_assert(CheckContract(kContrato).ok, "Ravex contract");
static_assert(std::size(kClasses) == 35 && std::size(kListas) == 16 && std::size(kSoapOperations) == 27
              && std::size(kHttpOperations) == 11);
static_assert(std::string_view(kInterfaces[0].soapAction).starts_with(kRavexNsModelo));

} // namespace

const Contract& ContratoRavex() { return tabelas_ravex::kContrato; }

void RegistraWSIntegracaoRavex()
{ RegistraContrato(tabelas_ravex::kContrato); }

std::unique_ptr<ServicoSoap> GetSiviraFullWebServiceSoap(bool usaWsdl, const QString& endereco,
                                                         std::shared_ptr<ComponenteSoap> componente, const QString& ns)
{
    static const DescricaoServico descricao{"SiviraFullWebServiceSoap", QStringLiteral("EnderecoRavex"), QStringLiteral("?WSDL"),
                                            QStringLiteral("SiviraFullWebService"), QStringLiteral("SiviraFullWebServiceSoap12")};
    QString n = ns.trimmed();
    if (n.isEmpty())
        n = QUrl(endereco.isEmpty() ? EnderecoPadraoServico(descricao.chaveEndereco) : endereco.trimmed())
                .adjusted(QUrl::RemoveQuery)
                .toString();
    if (n.isEmpty())
        throw Exception(QStringLiteral("O namespace do serviço Ravex não está configurado: cadastre a API \"RAVEX\" no "
                                       "console de integrações ou informe o endereço do serviço."));
    return ObtemServico(descricao, usaWsdl, endereco, std::move(componente),
                        &RegistroNoNamespace(tabelas_ravex::kContrato, kRavexNsModelo, n));
}

} // namespace torka::integrations::soap

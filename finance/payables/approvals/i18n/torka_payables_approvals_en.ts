<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_AprovacaoTituloPagar</name>
    <message><source>&amp;Ordem Compra</source><translation>Purchase &amp;Order</translation></message>
    <message><source>Ordem de Compra</source><translation>Purchase Order</translation></message>
    <message><source>&amp;Nota Fiscal</source><translation>&amp;Invoice</translation></message>
    <message><source>Nota Fiscal</source><translation>Invoice</translation></message>
    <message><source>Detalhes &amp;Título Pagar</source><translation>Payable &amp;Title Details</translation></message>
    <message><source>Detalhes do Título Pagar</source><translation>Payable Title Details</translation></message>
    <message><source>&amp;Detalhes</source><translation>&amp;Details</translation></message>
    <message><source>Detalhes</source><translation>Details</translation></message>
    <message><source>S&amp;eleciona Todos</source><translation>S&amp;elect All</translation></message>
    <message><source>Seleciona Todos</source><translation>Select All</translation></message>
    <message><source>&amp;Histórico Cancelamento</source><translation>Cancellation &amp;History</translation></message>
    <message><source>Histórico Cancelamento</source><translation>Cancellation History</translation></message>
    <message><source>Vistar</source><translation>Endorse</translation></message>
    <message><source>Aprovar</source><translation>Approve</translation></message>
    <message><source>Não Aprovar</source><translation>Reject</translation></message>
    <message><source>Redirecionar</source><translation>Redirect</translation></message>
    <message><source>Ordem Compra</source><translation>Purchase Order</translation></message>
    <message><source>Título Pagar</source><translation>Payable Title</translation></message>
    <message><source>Titulo Receber </source><translation>Receivable Title </translation></message>
    <message><source>Movimento Bancário</source><translation>Bank Movement</translation></message>
    <message><source>Ocorrências</source><translation>Occurrences</translation></message>
    <message><source>Detalhes Título Pagar</source><translation>Payable Title Details</translation></message>
    <message><source>Detalhes Instrução</source><translation>Instruction Details</translation></message>
    <message><source>Detalhes da Instrução</source><translation>Instruction Details</translation></message>
    <message><source>Detalhes Movimento</source><translation>Movement Details</translation></message>
    <message><source>Detalhes do Movimento</source><translation>Movement Details</translation></message>
    <message><source>Detalhes Ocorrência</source><translation>Occurrence Details</translation></message>
    <message><source>Detalhes da Ocorrência</source><translation>Occurrence Details</translation></message>
</context>
</TS>

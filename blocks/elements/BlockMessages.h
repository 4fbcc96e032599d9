#pragma once
// Named messages of the block editor's tree; none requires a receiver.
namespace BlockMessages {
// Upwards, from a ScratchConnector whose block changed; no argument.
inline constexpr const char* ConnectorChanged = "ConnectorChanged";
// Upwards, from a ScratchVariableConnector after its plugged reporter changed; the connector.
inline constexpr const char* VariableConnectorChanged = "VariableConnectorChanged";
// Downwards, from the block workspace when its global variables changed; the VariableMap.
inline constexpr const char* GlobalVariablesChanged = "GlobalVariablesChanged";
}  // namespace BlockMessages

// Formats the interface's texts with parameters. The interface manager keeps one for every
// window; the formats come with the interface texts.
#pragma once

class ParamTextFormatter {};

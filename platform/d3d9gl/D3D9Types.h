// Names and numeric values of the Direct3D-9-shaped device layer: formats, results, states,
// capability bits and the plain records that the render device exchanges with the layer.
// The values are the documented ones of the Direct3D 9 interface (written from the public
// documentation), so that numbers stored in data and logs keep their meaning; the layer maps
// them onto OpenGL. Only the render device (dxrender9/) uses these names.
#pragma once
#include <cstdint>

using HRESULT = int32_t;
using D3DCOLOR = uint32_t;
using BOOL = int32_t;

// Packs the first character into the lowest byte, so on a little-endian machine the word lies in
// memory in reading order. 'D', 'X', 'T', '1' (0x44, 0x58, 0x54, 0x31) gives 0x31545844.
constexpr uint32_t MakeFourCC(char a, char b, char c, char d)
{
    // Going through uint8_t first stops a negative char from sign-extending over the bytes above
    // it, and widening to uint32_t before the shift keeps the shift by 24 out of the sign bit of
    // an int.
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// Results. Direct3D's own codes are facility 0x876 with the severity bit.
constexpr HRESULT MakeD3DResult(uint32_t code) { return HRESULT(0x88760000u | code); }
// D3D_OK and S_OK are the same number, and S_FALSE below is a success too, so results are tested
// with Failed or Succeeded rather than compared with zero or used as a bool.
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// The literals have the top bit set and don't fit a positive int32_t. The conversion turns them
// negative, which is what Failed looks at.
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
// The code is ORed into the low 16 bits, so it has to stay below 0x10000 or it would alter the
// facility. 2072 is 0x818 and gives 0x88760818.
constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = MakeD3DResult(2072);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = MakeD3DResult(2073);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = MakeD3DResult(380);
// This carries the severity bit as well, so Failed is true for it although it means "not yet". A
// caller that polls has to compare with this value before it treats the result as an error.
constexpr HRESULT D3DERR_WASSTILLDRAWING = MakeD3DResult(540);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = MakeD3DResult(2087);
constexpr HRESULT D3DERR_NOTFOUND = MakeD3DResult(2150);
constexpr HRESULT D3DERR_MOREDATA = MakeD3DResult(2151);
// In Direct3D a lost device can't be reset yet, while D3DERR_DEVICENOTRESET says that Reset may
// now be tried. A recovery loop has to tell the two apart.
constexpr HRESULT D3DERR_DEVICELOST = MakeD3DResult(2152);
constexpr HRESULT D3DERR_DEVICENOTRESET = MakeD3DResult(2153);
constexpr HRESULT D3DERR_NOTAVAILABLE = MakeD3DResult(2154);
constexpr HRESULT D3DERR_INVALIDDEVICE = MakeD3DResult(2155);
// 2156 is 0x86C, so this shows up in a log as 0x8876086C, or as a negative number when printed
// signed.
constexpr HRESULT D3DERR_INVALIDCALL = MakeD3DResult(2156);
constexpr HRESULT D3DXERR_INVALIDMESH = MakeD3DResult(2901);
constexpr HRESULT D3DXERR_INVALIDDATA = MakeD3DResult(2905);

// The severity bit is the sign bit of HRESULT, so one comparison covers the general codes and the
// Direct3D ones alike. Exactly one of Failed and Succeeded holds for a given value.
constexpr bool Failed(HRESULT result) { return result < 0; }
constexpr bool Succeeded(HRESULT result) { return result >= 0; }

// Direct3DCreate9 returns null for a different number.
constexpr uint32_t D3D_SDK_VERSION = 32;
constexpr uint32_t D3DADAPTER_DEFAULT = 0;

// Small numbers and four-character codes share one value space. The fixed 32-bit type lets a
// variable hold codes outside the list too, as D3DFMT_INSTANCING_CODE does. Names of packed
// formats give the channels from the high bits down: A8R8G8B8 has alpha in the top byte, which on
// a little-endian machine is B, G, R, A in memory.
enum D3DFORMAT : uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_R3G3B2 = 27,
    D3DFMT_A8 = 28,
    D3DFMT_A8R3G3B2 = 29,
    D3DFMT_X4R4G4B4 = 30,
    D3DFMT_A2B10G10R10 = 31,
    // Red is in the lowest byte here, so the bytes in memory run R, G, B, A. Copying between this
    // and D3DFMT_A8R8G8B8 needs red and blue swapped.
    D3DFMT_A8B8G8R8 = 32,
    D3DFMT_X8B8G8R8 = 33,
    D3DFMT_G16R16 = 34,
    D3DFMT_A2R10G10B10 = 35,
    D3DFMT_A16B16G16R16 = 36,
    D3DFMT_A8P8 = 40,
    D3DFMT_P8 = 41,
    D3DFMT_L8 = 50,
    D3DFMT_A8L8 = 51,
    D3DFMT_A4L4 = 52,
    D3DFMT_V8U8 = 60,
    D3DFMT_L6V5U5 = 61,
    D3DFMT_X8L8V8U8 = 62,
    D3DFMT_Q8W8V8U8 = 63,
    D3DFMT_V16U16 = 64,
    D3DFMT_A2W10V10U10 = 67,
    // The lockable 16-bit depth format has its own number apart from D3DFMT_D16, so a test for
    // 16-bit depth has to name both.
    D3DFMT_D16_LOCKABLE = 70,
    D3DFMT_D32 = 71,
    D3DFMT_D15S1 = 73,
    D3DFMT_D24S8 = 75,
    D3DFMT_D24X8 = 77,
    D3DFMT_D24X4S4 = 79,
    D3DFMT_D16 = 80,
    D3DFMT_L16 = 81,
    D3DFMT_D32F_LOCKABLE = 82,
    D3DFMT_D24FS8 = 83,
    // This and the two index formats describe buffer contents, not pixels. They are the defaults
    // or alternatives of Format in D3DVERTEXBUFFER_DESC and D3DINDEXBUFFER_DESC.
    D3DFMT_VERTEXDATA = 100,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
    D3DFMT_Q16W16V16U16 = 110,
    D3DFMT_R16F = 111,
    D3DFMT_G16R16F = 112,
    D3DFMT_A16B16G16R16F = 113,
    D3DFMT_R32F = 114,
    D3DFMT_G32R32F = 115,
    D3DFMT_A32B32G32R32F = 116,
    D3DFMT_UYVY = MakeFourCC('U', 'Y', 'V', 'Y'),
    D3DFMT_YUY2 = MakeFourCC('Y', 'U', 'Y', '2'),
    // The DXT formats store blocks of 4 x 4 texels: 8 bytes a block for DXT1, 16 for the others.
    // Sizes are therefore counted in blocks rounded up, so a 2 x 2 DXT1 level still takes 8 bytes.
    D3DFMT_DXT1 = MakeFourCC('D', 'X', 'T', '1'),
    D3DFMT_DXT2 = MakeFourCC('D', 'X', 'T', '2'),
    D3DFMT_DXT3 = MakeFourCC('D', 'X', 'T', '3'),
    D3DFMT_DXT4 = MakeFourCC('D', 'X', 'T', '4'),
    D3DFMT_DXT5 = MakeFourCC('D', 'X', 'T', '5'),
};

// The code some adapters answer to announce geometry instancing through CheckDeviceFormat.
constexpr D3DFORMAT D3DFMT_INSTANCING_CODE = D3DFORMAT(MakeFourCC('I', 'N', 'S', 'T'));

enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3, D3DDEVTYPE_NULLREF = 4 };

// Numbering starts at 1, so a zeroed value names no resource type.
enum D3DRESOURCETYPE : uint32_t {
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_VOLUME = 2,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VOLUMETEXTURE = 4,
    D3DRTYPE_CUBETEXTURE = 5,
    D3DRTYPE_VERTEXBUFFER = 6,
    D3DRTYPE_INDEXBUFFER = 7,
};

// Zero is a real pool here, the default one, and the descriptions below start with it. An unfilled
// description therefore looks like a default-pool resource.
enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2, D3DPOOL_SCRATCH = 3 };

// From 2 upwards the value is the sample count itself. Counts without a name, such as 4, are still
// valid values of the type because its underlying type is fixed.
enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0, D3DMULTISAMPLE_NONMASKABLE = 1, D3DMULTISAMPLE_2_SAMPLES = 2, D3DMULTISAMPLE_16_SAMPLES = 16 };

enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };

enum D3DBACKBUFFER_TYPE : uint32_t { D3DBACKBUFFER_TYPE_MONO = 0 };

// The draw calls take primitive counts, not vertex counts. For n primitives a line list reads 2n
// vertices, a line strip n + 1, a triangle list 3n, and a triangle strip or fan n + 2: ten
// triangles are 30 vertices as a list and 12 as a strip.
enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

enum D3DQUERYTYPE : uint32_t {
    D3DQUERYTYPE_VCACHE = 4,
    D3DQUERYTYPE_RESOURCEMANAGER = 5,
    D3DQUERYTYPE_VERTEXSTATS = 6,
    D3DQUERYTYPE_EVENT = 8,
    D3DQUERYTYPE_OCCLUSION = 9,
    D3DQUERYTYPE_TIMESTAMP = 10,
    D3DQUERYTYPE_TIMESTAMPDISJOINT = 11,
    D3DQUERYTYPE_TIMESTAMPFREQ = 12,
    D3DQUERYTYPE_PIPELINETIMINGS = 13,
    D3DQUERYTYPE_INTERFACETIMINGS = 14,
    D3DQUERYTYPE_VERTEXTIMINGS = 15,
    D3DQUERYTYPE_PIXELTIMINGS = 16,
    D3DQUERYTYPE_BANDWIDTHTIMINGS = 17,
    D3DQUERYTYPE_CACHEUTILIZATION = 18,
};
// The end flag is the smaller one. Occlusion queries are issued with BEGIN and then END around the
// draws, while event and timestamp queries take just END.
constexpr uint32_t D3DISSUE_END = 1, D3DISSUE_BEGIN = 2;
// Asks for the queued commands to be sent on. A loop that polls GetData without it may wait for
// work that is still sitting in the queue.
constexpr uint32_t D3DGETDATA_FLUSH = 1;

// The values have gaps and can't index a small array directly. Texture stage n is D3DTS_TEXTURE0 +
// n, so stage 2 is 18, while the world matrix sits far off at 256.
enum D3DTRANSFORMSTATETYPE : uint32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_TEXTURE7 = 23,
    D3DTS_WORLD = 256,
};

// Every state travels as a uint32_t. States that are floats in Direct3D, such as fog start, end
// and density, point sizes and depth biases, carry the bit pattern of the float: 1.0f is passed as
// 0x3F800000, not as 1.
enum D3DRENDERSTATETYPE : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_LASTPIXEL = 16,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_STENCILWRITEMASK = 59,
    D3DRS_TEXTUREFACTOR = 60,
    // The wrap states lie in two runs: 0 to 7 are 128 to 135 and 8 to 15 are 198 to 205. Set 10 is
    // D3DRS_WRAP8 + 2 = 200; D3DRS_WRAP0 + 10 would be 138, which is no wrap state.
    D3DRS_WRAP0 = 128,
    D3DRS_WRAP1 = 129,
    D3DRS_WRAP2 = 130,
    D3DRS_WRAP3 = 131,
    D3DRS_WRAP4 = 132,
    D3DRS_WRAP5 = 133,
    D3DRS_WRAP6 = 134,
    D3DRS_WRAP7 = 135,
    D3DRS_CLIPPING = 136,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_LOCALVIEWER = 142,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
    D3DRS_VERTEXBLEND = 151,
    D3DRS_CLIPPLANEENABLE = 152,
    D3DRS_POINTSIZE = 154,
    D3DRS_POINTSIZE_MIN = 155,
    D3DRS_POINTSPRITEENABLE = 156,
    D3DRS_POINTSCALEENABLE = 157,
    D3DRS_POINTSCALE_A = 158,
    D3DRS_POINTSCALE_B = 159,
    D3DRS_POINTSCALE_C = 160,
    D3DRS_MULTISAMPLEANTIALIAS = 161,
    D3DRS_MULTISAMPLEMASK = 162,
    D3DRS_PATCHEDGESTYLE = 163,
    D3DRS_DEBUGMONITORTOKEN = 165,
    D3DRS_POINTSIZE_MAX = 166,
    D3DRS_INDEXEDVERTEXBLENDENABLE = 167,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_TWEENFACTOR = 170,
    D3DRS_BLENDOP = 171,
    D3DRS_POSITIONDEGREE = 172,
    D3DRS_NORMALDEGREE = 173,
    D3DRS_SCISSORTESTENABLE = 174,
    D3DRS_SLOPESCALEDEPTHBIAS = 175,
    D3DRS_ANTIALIASEDLINEENABLE = 176,
    D3DRS_MINTESSELLATIONLEVEL = 178,
    D3DRS_MAXTESSELLATIONLEVEL = 179,
    D3DRS_ADAPTIVETESS_X = 180,
    D3DRS_ADAPTIVETESS_Y = 181,
    D3DRS_ADAPTIVETESS_Z = 182,
    D3DRS_ADAPTIVETESS_W = 183,
    D3DRS_ENABLEADAPTIVETESSELLATION = 184,
    D3DRS_TWOSIDEDSTENCILMODE = 185,
    // With D3DRS_TWOSIDEDSTENCILMODE on, these four replace the plain stencil operations and
    // function for counter-clockwise triangles. Reference value and masks have no second set and
    // serve both sides.
    D3DRS_CCW_STENCILFAIL = 186,
    D3DRS_CCW_STENCILZFAIL = 187,
    D3DRS_CCW_STENCILPASS = 188,
    D3DRS_CCW_STENCILFUNC = 189,
    // Targets 1 to 3 have their masks here, away from target 0's at 168, so the mask of target n
    // isn't D3DRS_COLORWRITEENABLE + n.
    D3DRS_COLORWRITEENABLE1 = 190,
    D3DRS_COLORWRITEENABLE2 = 191,
    D3DRS_COLORWRITEENABLE3 = 192,
    D3DRS_BLENDFACTOR = 193,
    D3DRS_SRGBWRITEENABLE = 194,
    D3DRS_DEPTHBIAS = 195,
    D3DRS_WRAP8 = 198,
    D3DRS_WRAP9 = 199,
    D3DRS_WRAP10 = 200,
    D3DRS_WRAP11 = 201,
    D3DRS_WRAP12 = 202,
    D3DRS_WRAP13 = 203,
    D3DRS_WRAP14 = 204,
    D3DRS_WRAP15 = 205,
    // While this is off, D3DRS_SRCBLEND, D3DRS_DESTBLEND and D3DRS_BLENDOP govern alpha as well as
    // colour, and the three alpha states below have no effect.
    D3DRS_SEPARATEALPHABLENDENABLE = 206,
    D3DRS_SRCBLENDALPHA = 207,
    D3DRS_DESTBLENDALPHA = 208,
    D3DRS_BLENDOPALPHA = 209,
};
// One more than the highest state, 209, so an array of this size can be indexed by the state value
// itself, with the gaps left unused. A state added above 209 has to raise it, or such an index
// would run past the end.
constexpr uint32_t kRenderStateCount = 210;

// The bump matrix entries and the luminance scale and offset are floats passed by bit pattern,
// like the float render states. The other stage states are plain numbers or flags.
enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_BUMPENVMAT00 = 7,
    D3DTSS_BUMPENVMAT01 = 8,
    D3DTSS_BUMPENVMAT10 = 9,
    D3DTSS_BUMPENVMAT11 = 10,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_BUMPENVLSCALE = 22,
    D3DTSS_BUMPENVLOFFSET = 23,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    D3DTSS_COLORARG0 = 26,
    D3DTSS_ALPHAARG0 = 27,
    D3DTSS_RESULTARG = 28,
    D3DTSS_CONSTANT = 32,
};
// The highest stage state is 32, so this leaves room to index by value. Slot 0 and the gaps, such
// as 12 to 21, stay unused.
constexpr uint32_t kTextureStageStateCount = 33;

enum D3DSAMPLERSTATETYPE : uint32_t {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_BORDERCOLOR = 4,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
    // A float passed by its bit pattern: a bias of -1.0f is 0xBF800000.
    D3DSAMP_MIPMAPLODBIAS = 8,
    // Names the most detailed level that may be sampled, counted from 0 as the largest. Raising it
    // drops detail; 0 leaves the full chain available.
    D3DSAMP_MAXMIPLEVEL = 9,
    D3DSAMP_MAXANISOTROPY = 10,
    D3DSAMP_SRGBTEXTURE = 11,
    D3DSAMP_ELEMENTINDEX = 12,
    D3DSAMP_DMAPOFFSET = 13,
};
// The highest sampler state is 13, and slot 0 is unused.
constexpr uint32_t kSamplerStateCount = 14;

// Values of the states above.
enum D3DTEXTUREOP : uint32_t {
    // A stage with this colour operation also ends the chain: the stages after it are not
    // evaluated, whatever they hold.
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDTEXTUREALPHAPM = 15,
    D3DTOP_BLENDCURRENTALPHA = 16,
    D3DTOP_PREMODULATE = 17,
    D3DTOP_MODULATEALPHA_ADDCOLOR = 18,
    D3DTOP_MODULATECOLOR_ADDALPHA = 19,
    D3DTOP_MODULATEINVALPHA_ADDCOLOR = 20,
    D3DTOP_MODULATEINVCOLOR_ADDALPHA = 21,
    D3DTOP_BUMPENVMAP = 22,
    D3DTOP_BUMPENVMAPLUMINANCE = 23,
    D3DTOP_DOTPRODUCT3 = 24,
    // This and D3DTOP_LERP take a third input, from D3DTSS_COLORARG0 or D3DTSS_ALPHAARG0. The
    // two-input operations leave those states unread.
    D3DTOP_MULTIPLYADD = 25,
    D3DTOP_LERP = 26,
};
// Values 0 to 6 are a choice, so they are compared after masking and not tested as bits. The last
// two are flags ORed on top: an inverted texture is D3DTA_TEXTURE | D3DTA_COMPLEMENT = 0x12.
constexpr uint32_t D3DTA_DIFFUSE = 0, D3DTA_CURRENT = 1, D3DTA_TEXTURE = 2, D3DTA_TFACTOR = 3, D3DTA_SPECULAR = 4,
                   D3DTA_TEMP = 5, D3DTA_CONSTANT = 6, D3DTA_COMPLEMENT = 0x10, D3DTA_ALPHAREPLICATE = 0x20;
constexpr uint32_t D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3, D3DTADDRESS_BORDER = 4,
                   D3DTADDRESS_MIRRORONCE = 5;
constexpr uint32_t D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2, D3DTEXF_ANISOTROPIC = 3;
// The count is a number in the low bits and D3DTTFF_PROJECTED a flag beside it. Three coordinates
// with the last as divisor are 3 | 256 = 259, so a switch on the count has to mask the flag off
// first.
constexpr uint32_t D3DTTFF_DISABLE = 0, D3DTTFF_COUNT1 = 1, D3DTTFF_COUNT2 = 2, D3DTTFF_COUNT3 = 3,
                   D3DTTFF_COUNT4 = 4, D3DTTFF_PROJECTED = 256;
// These are ORed with a coordinate set index in the low 16 bits of D3DTSS_TEXCOORDINDEX. 0x20000 |
// 1 generates from the camera-space position and takes the wrap mode of set 1, so both halves have
// to be split before use.
constexpr uint32_t D3DTSS_TCI_PASSTHRU = 0, D3DTSS_TCI_CAMERASPACENORMAL = 0x10000,
                   D3DTSS_TCI_CAMERASPACEPOSITION = 0x20000, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000,
                   D3DTSS_TCI_SPHEREMAP = 0x40000;
// The order matches OpenGL's comparison enums, so GL_NEVER + (value - 1) is the equivalent:
// D3DCMP_LESSEQUAL is 0x200 + 3 = GL_LEQUAL. Zero is no function and would map below GL_NEVER.
constexpr uint32_t D3DCMP_NEVER = 1, D3DCMP_LESS = 2, D3DCMP_EQUAL = 3, D3DCMP_LESSEQUAL = 4, D3DCMP_GREATER = 5,
                   D3DCMP_NOTEQUAL = 6, D3DCMP_GREATEREQUAL = 7, D3DCMP_ALWAYS = 8;
// The SAT forms stop at the ends of the stencil range; INCR and DECR wrap around, so 255 plus one
// becomes 0 in an 8-bit buffer.
constexpr uint32_t D3DSTENCILOP_KEEP = 1, D3DSTENCILOP_ZERO = 2, D3DSTENCILOP_REPLACE = 3, D3DSTENCILOP_INCRSAT = 4,
                   D3DSTENCILOP_DECRSAT = 5, D3DSTENCILOP_INVERT = 6, D3DSTENCILOP_INCR = 7, D3DSTENCILOP_DECR = 8;
constexpr uint32_t D3DBLEND_ZERO = 1, D3DBLEND_ONE = 2, D3DBLEND_SRCCOLOR = 3, D3DBLEND_INVSRCCOLOR = 4,
                   D3DBLEND_SRCALPHA = 5, D3DBLEND_INVSRCALPHA = 6, D3DBLEND_DESTALPHA = 7, D3DBLEND_INVDESTALPHA = 8,
                   D3DBLEND_DESTCOLOR = 9, D3DBLEND_INVDESTCOLOR = 10, D3DBLEND_SRCALPHASAT = 11;
// MIN and MAX compare the unscaled source and destination, so the blend factors don't matter for
// them.
constexpr uint32_t D3DBLENDOP_ADD = 1, D3DBLENDOP_SUBTRACT = 2, D3DBLENDOP_REVSUBTRACT = 3, D3DBLENDOP_MIN = 4,
                   D3DBLENDOP_MAX = 5;
// The name gives the winding that is thrown away, not the one that is kept.
constexpr uint32_t D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3;
constexpr uint32_t D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3;
constexpr uint32_t D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2;
constexpr uint32_t D3DFOG_NONE = 0, D3DFOG_EXP = 1, D3DFOG_EXP2 = 2, D3DFOG_LINEAR = 3;
constexpr uint32_t D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2;
constexpr uint32_t D3DDEGREE_LINEAR = 1, D3DDEGREE_CUBIC = 3;
// The top two bits are the kind and the rest is the count or divider. A hundred instances are
// 0x40000064 on stream 0 and 0x80000001 on stream 1. The unsigned literals matter, since 2 << 30
// doesn't fit an int.
constexpr uint32_t D3DSTREAMSOURCE_INDEXEDDATA = 1u << 30, D3DSTREAMSOURCE_INSTANCEDATA = 2u << 30;

constexpr uint32_t D3DCLEAR_TARGET = 1, D3DCLEAR_ZBUFFER = 2, D3DCLEAR_STENCIL = 4;
constexpr uint32_t D3DSGR_NO_CALIBRATION = 0, D3DSGR_CALIBRATE = 1;

// CreateDevice behaviour flags.
constexpr uint32_t D3DCREATE_FPU_PRESERVE = 0x2, D3DCREATE_MULTITHREADED = 0x4, D3DCREATE_PUREDEVICE = 0x10,
                   D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20, D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40,
                   D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;
constexpr uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0, D3DPRESENT_INTERVAL_ONE = 1,
                   D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Usage, lock and vertex-format bits.
constexpr uint32_t D3DUSAGE_RENDERTARGET = 0x1, D3DUSAGE_DEPTHSTENCIL = 0x2, D3DUSAGE_WRITEONLY = 0x8,
                   D3DUSAGE_SOFTWAREPROCESSING = 0x10, D3DUSAGE_DONOTCLIP = 0x20, D3DUSAGE_POINTS = 0x40,
                   D3DUSAGE_DYNAMIC = 0x200, D3DUSAGE_AUTOGENMIPMAP = 0x400;
// A dynamic buffer is usually filled by appending with NOOVERWRITE, which promises not to touch
// data that earlier draws still read, and by locking with DISCARD once the next batch no longer
// fits.
constexpr uint32_t D3DLOCK_READONLY = 0x10, D3DLOCK_NOSYSLOCK = 0x800, D3DLOCK_NOOVERWRITE = 0x1000,
                   D3DLOCK_DISCARD = 0x2000, D3DLOCK_DONOTWAIT = 0x4000;
constexpr uint32_t D3DLOCK_NO_DIRTY_UPDATE = 0x8000;
// The position kinds are numbers within a field, not separate flags: XYZB1 (0x6) contains the bits
// of both XYZ and XYZRHW. Mask with D3DFVF_POSITION_MASK and compare for equality; a plain bit
// test would take blended vertices for pretransformed ones.
constexpr uint32_t D3DFVF_XYZ = 0x2, D3DFVF_XYZRHW = 0x4, D3DFVF_XYZB1 = 0x6, D3DFVF_XYZB2 = 0x8,
                   D3DFVF_XYZB3 = 0xA, D3DFVF_XYZB4 = 0xC, D3DFVF_XYZB5 = 0xE, D3DFVF_XYZW = 0x4002,
                   D3DFVF_NORMAL = 0x10, D3DFVF_PSIZE = 0x20, D3DFVF_DIFFUSE = 0x40, D3DFVF_SPECULAR = 0x80,
                   D3DFVF_TEXCOUNT_SHIFT = 8, D3DFVF_LASTBETA_UBYTE4 = 0x1000;

// Capability bits.
constexpr uint32_t D3DCAPS2_FULLSCREENGAMMA = 0x20000, D3DCAPS2_CANAUTOGENMIPMAP = 0x40000000,
                   D3DCAPS2_DYNAMICTEXTURES = 0x20000000;
constexpr uint32_t D3DCURSORCAPS_COLOR = 0x1, D3DCURSORCAPS_LOWRES = 0x2;
constexpr uint32_t D3DCURSOR_IMMEDIATE_UPDATE = 0x1;
constexpr uint32_t D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000, D3DDEVCAPS_HWRASTERIZATION = 0x80000,
                   D3DDEVCAPS_PUREDEVICE = 0x100000;
constexpr uint32_t D3DPMISCCAPS_MASKZ = 0x2, D3DPMISCCAPS_CULLNONE = 0x10, D3DPMISCCAPS_CULLCW = 0x20,
                   D3DPMISCCAPS_CULLCCW = 0x40, D3DPMISCCAPS_COLORWRITEENABLE = 0x80,
                   D3DPMISCCAPS_CLIPPLANESCALEDPOINTS = 0x100, D3DPMISCCAPS_CLIPTLVERTS = 0x200,
                   D3DPMISCCAPS_TSSARGTEMP = 0x400, D3DPMISCCAPS_BLENDOP = 0x800,
                   D3DPMISCCAPS_SEPARATEALPHABLEND = 0x20000;
constexpr uint32_t D3DPRASTERCAPS_ZTEST = 0x10, D3DPRASTERCAPS_MIPMAPLODBIAS = 0x2000,
                   D3DPRASTERCAPS_ANISOTROPY = 0x20000, D3DPRASTERCAPS_SCISSORTEST = 0x1000000,
                   D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS = 0x2000000, D3DPRASTERCAPS_DEPTHBIAS = 0x4000000;
// Each bit is 1 << (function - 1) for the D3DCMP values: D3DCMP_LESSEQUAL is 4 and gives 0x8. The
// same set serves ZCmpCaps and AlphaCmpCaps.
constexpr uint32_t D3DPCMPCAPS_NEVER = 0x1, D3DPCMPCAPS_LESS = 0x2, D3DPCMPCAPS_EQUAL = 0x4,
                   D3DPCMPCAPS_LESSEQUAL = 0x8, D3DPCMPCAPS_GREATER = 0x10, D3DPCMPCAPS_NOTEQUAL = 0x20,
                   D3DPCMPCAPS_GREATEREQUAL = 0x40, D3DPCMPCAPS_ALWAYS = 0x80;
// POW2 is a restriction, not a feature: set alone it demands power-of-two sizes, with
// NONPOW2CONDITIONAL other sizes work under limits, and with neither bit sizes are free.
constexpr uint32_t D3DPTEXTURECAPS_PERSPECTIVE = 0x1, D3DPTEXTURECAPS_POW2 = 0x2, D3DPTEXTURECAPS_ALPHA = 0x4,
                   D3DPTEXTURECAPS_NONPOW2CONDITIONAL = 0x100, D3DPTEXTURECAPS_PROJECTED = 0x400,
                   D3DPTEXTURECAPS_CUBEMAP = 0x800, D3DPTEXTURECAPS_VOLUMEMAP = 0x2000,
                   D3DPTEXTURECAPS_MIPMAP = 0x4000, D3DPTEXTURECAPS_MIPVOLUMEMAP = 0x8000,
                   D3DPTEXTURECAPS_MIPCUBEMAP = 0x10000;
// The first four bits follow 1 << (mode - 1), but MIRRORONCE doesn't: mode 5 would give 0x10,
// which is INDEPENDENTUV, while its own bit is 0x20.
constexpr uint32_t D3DPTADDRESSCAPS_WRAP = 0x1, D3DPTADDRESSCAPS_MIRROR = 0x2, D3DPTADDRESSCAPS_CLAMP = 0x4,
                   D3DPTADDRESSCAPS_BORDER = 0x8, D3DPTADDRESSCAPS_INDEPENDENTUV = 0x10,
                   D3DPTADDRESSCAPS_MIRRORONCE = 0x20;
// The operation bits are 1 << (operation - 1), so D3DSTENCILOP_INVERT, 6, gives 0x20. TWOSIDED
// stands outside that pattern.
constexpr uint32_t D3DSTENCILCAPS_KEEP = 0x1, D3DSTENCILCAPS_ZERO = 0x2, D3DSTENCILCAPS_REPLACE = 0x4,
                   D3DSTENCILCAPS_INCRSAT = 0x8, D3DSTENCILCAPS_DECRSAT = 0x10, D3DSTENCILCAPS_INVERT = 0x20,
                   D3DSTENCILCAPS_INCR = 0x40, D3DSTENCILCAPS_DECR = 0x80, D3DSTENCILCAPS_TWOSIDED = 0x100;
constexpr uint32_t D3DVTXPCAPS_TEXGEN = 0x1, D3DVTXPCAPS_MATERIALSOURCE7 = 0x2,
                   D3DVTXPCAPS_DIRECTIONALLIGHTS = 0x8, D3DVTXPCAPS_POSITIONALLIGHTS = 0x10,
                   D3DVTXPCAPS_LOCALVIEWER = 0x20, D3DVTXPCAPS_TWEENING = 0x40;
// A texture operation's capability bit is 1 << (operation - 1).
constexpr uint32_t TextureOpCap(D3DTEXTUREOP op) { return 1u << (uint32_t(op) - 1); }
// Operation 24 gives 1 << 23 = 0x800000.
constexpr uint32_t D3DTEXOPCAPS_DOTPRODUCT3 = TextureOpCap(D3DTOP_DOTPRODUCT3);
constexpr uint32_t D3DTEXOPCAPS_LERP = TextureOpCap(D3DTOP_LERP);

// The major number goes in bits 8 to 15 and the minor in bits 0 to 7, so 3.0 is 0xFFFE0300 and
// versions of one stage can be ordered with < and >=. Both parts have to stay below 256.
constexpr uint32_t VertexShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFE0000u | major << 8 | minor; }
// The upper half marks the stage, so 2.0 is 0xFFFF0200. A pixel version is numerically above any
// vertex version, and comparing across stages says nothing.
constexpr uint32_t PixelShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFF0000u | major << 8 | minor; }

// Device capabilities: the fields the engine reads.
struct D3DCAPS9 {
    D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
    uint32_t AdapterOrdinal = 0;
    uint32_t Caps = 0;
    uint32_t Caps2 = 0;
    uint32_t Caps3 = 0;
    uint32_t PresentationIntervals = 0;
    uint32_t CursorCaps = 0;
    uint32_t DevCaps = 0;
    uint32_t PrimitiveMiscCaps = 0;
    uint32_t RasterCaps = 0;
    uint32_t ZCmpCaps = 0;
    uint32_t SrcBlendCaps = 0;
    uint32_t DestBlendCaps = 0;
    uint32_t AlphaCmpCaps = 0;
    uint32_t ShadeCaps = 0;
    uint32_t TextureCaps = 0;
    uint32_t TextureFilterCaps = 0;
    uint32_t TextureAddressCaps = 0;
    uint32_t MaxTextureWidth = 0;
    uint32_t MaxTextureHeight = 0;
    uint32_t MaxVolumeExtent = 0;
    uint32_t MaxAnisotropy = 0;
    float GuardBandLeft = 0, GuardBandTop = 0, GuardBandRight = 0, GuardBandBottom = 0;
    uint32_t StencilCaps = 0;
    uint32_t FVFCaps = 0;
    uint32_t TextureOpCaps = 0;
    uint32_t MaxTextureBlendStages = 0;
    uint32_t MaxSimultaneousTextures = 0;
    uint32_t VertexProcessingCaps = 0;
    uint32_t MaxActiveLights = 0;
    uint32_t MaxUserClipPlanes = 0;
    uint32_t MaxVertexBlendMatrices = 0;
    uint32_t MaxVertexBlendMatrixIndex = 0;
    float MaxPointSize = 0;
    uint32_t MaxPrimitiveCount = 0;
    uint32_t MaxVertexIndex = 0;
    uint32_t MaxStreams = 0;
    uint32_t MaxStreamStride = 0;
    // Left at 0 it lies below every value VertexShaderVersion() makes, so a >= test reads it as no
    // support. Inside the struct the name means this field and hides the function.
    uint32_t VertexShaderVersion = 0;
    uint32_t MaxVertexShaderConst = 0;
    uint32_t PixelShaderVersion = 0;
    float MaxNpatchTessellationLevel = 0;
    uint32_t NumSimultaneousRTs = 0;
};

// Order versions by HighPart first, then LowPart. 6.14.10.1000 is stored as HighPart 0x0006000E
// and LowPart 0x000A03E8.
struct D3DDRIVERVERSION {
    uint32_t LowPart = 0;   // high word: sub-version, low word: build
    uint32_t HighPart = 0;  // high word: product, low word: version
};

struct D3DADAPTER_IDENTIFIER9 {
    // The arrays start zero-filled and so read as empty strings. A writer has room for 511
    // characters here and has to keep the terminator.
    char Driver[512] = {};
    char Description[512] = {};
    char DeviceName[32] = {};
    D3DDRIVERVERSION DriverVersion;
    uint32_t VendorId = 0;
    uint32_t DeviceId = 0;
    uint32_t SubSysId = 0;
    uint32_t Revision = 0;
    uint32_t WHQLLevel = 0;
};

struct D3DDISPLAYMODE {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t RefreshRate = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

struct D3DPRESENT_PARAMETERS {
    uint32_t BackBufferWidth = 0;
    uint32_t BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    uint32_t BackBufferCount = 0;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    uint32_t MultiSampleQuality = 0;
    // Zero is none of the named effects, hence the cast; a caller has to pick one.
    D3DSWAPEFFECT SwapEffect = D3DSWAPEFFECT(0);
    void* hDeviceWindow = nullptr;
    BOOL Windowed = 0;
    BOOL EnableAutoDepthStencil = 0;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    uint32_t Flags = 0;
    uint32_t FullScreen_RefreshRateInHz = 0;
    uint32_t PresentationInterval = 0;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE Type = D3DRTYPE_SURFACE;
    uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    uint32_t MultiSampleQuality = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
};

struct D3DVIEWPORT9 {
    uint32_t X = 0;
    uint32_t Y = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    // Depth maps to MinZ + z * (MaxZ - MinZ). With both at their default 0 all depths collapse to
    // 0, so a full-range viewport has to set MaxZ to 1 explicitly.
    float MinZ = 0;
    float MaxZ = 0;
};

// Maps an 8-bit level to a 16-bit output for each channel. The default of all zeros turns
// everything black; the identity ramp is i * 257, which takes 255 to 65535.
struct D3DGAMMARAMP {
    uint16_t red[256] = {};
    uint16_t green[256] = {};
    uint16_t blue[256] = {};
};

struct D3DRECT {
    // No initialisers, so a plain local D3DRECT holds garbage until filled. Width is x2 - x1, and
    // being signed it can come out negative.
    int32_t x1, y1, x2, y2;
};

// A 4 x 4 transform, row-major, used with row vectors (translation in the fourth row).
struct D3DMATRIX {
    // Indexed row, then column, so the translation is m[3][0] to m[3][2] and transforms chain left
    // to right: world * view * projection. The memory layout equals OpenGL's column-major matrix
    // for column vectors, so it needs no transpose there. Members start uninitialised.
    float m[4][4];
};

// Vertex declarations, buffer descriptions and the vertex-format bits of the buffers.
enum D3DDECLTYPE : uint8_t {
    // FLOATn is n - 1 and takes 4n bytes. D3DCOLOR, UBYTE4 and SHORT2 take 4 bytes and SHORT4
    // takes 8.
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    // Read as four values scaled to 0..1 with red and blue exchanged, since the packed word lies
    // in memory as B, G, R, A. UBYTE4 has the same size but is neither scaled nor reordered.
    D3DDECLTYPE_D3DCOLOR = 4,
    D3DDECLTYPE_UBYTE4 = 5,
    D3DDECLTYPE_SHORT2 = 6,
    D3DDECLTYPE_SHORT4 = 7,
    D3DDECLTYPE_UNUSED = 17,
};
enum D3DDECLMETHOD : uint8_t { D3DDECLMETHOD_DEFAULT = 0 };
enum D3DDECLUSAGE : uint8_t {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    // Marks positions already in screen space, which bypass the transforms.
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
};

struct D3DVERTEXELEMENT9 {
    // The fields add up to 8 bytes without padding. The lack of initialisers lets tables of
    // elements be written as plain brace lists.
    uint16_t Stream;
    uint16_t Offset;
    uint8_t Type;
    uint8_t Method;
    uint8_t Usage;
    uint8_t UsageIndex;
};
// The element that ends every declaration.
constexpr D3DVERTEXELEMENT9 D3DDECL_END = {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0};
// Just the stream is looked at, so an element with stream 255 ends the list whatever its other
// fields say. A scan without this test would run off the array, as no count is stored with it.
constexpr bool IsDeclarationEnd(const D3DVERTEXELEMENT9& element) { return element.Stream == 0xFF; }

struct D3DVERTEXBUFFER_DESC {
    D3DFORMAT Format = D3DFMT_VERTEXDATA;
    D3DRESOURCETYPE Type = D3DRTYPE_VERTEXBUFFER;
    uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    uint32_t Size = 0;
    uint32_t FVF = 0;
};

struct D3DINDEXBUFFER_DESC {
    // Size is in bytes, so the index count depends on this: 6000 bytes hold 3000 indices as
    // INDEX16 but 1500 as INDEX32.
    D3DFORMAT Format = D3DFMT_INDEX16;
    D3DRESOURCETYPE Type = D3DRTYPE_INDEXBUFFER;
    uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    uint32_t Size = 0;
};

// The position mask gathers bits 1 to 3 and bit 14, the last needed to tell XYZW from XYZ. The
// number of texture sets is (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT, so 0x300 means
// three.
constexpr uint32_t D3DFVF_POSITION_MASK = 0x400E, D3DFVF_TEXCOUNT_MASK = 0xF00, D3DFVF_TEX1 = 0x100,
                   D3DFVF_TEX2 = 0x200, D3DFVF_TEX3 = 0x300;
// Coordinate count of texture set i: bits 16 + 2i hold 0 for two floats, 1 three, 2 four, 3 one.
constexpr uint32_t D3DFVF_TEXCOORDSIZE3(uint32_t set) { return 1u << (set * 2 + 16); }
// Textures: level descriptions, locks and the faces of a cube map in Direct3D order.
struct D3DVOLUME_DESC {
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE Type = D3DRTYPE_VOLUME;
    uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Depth = 0;
};

struct D3DLOCKED_RECT {
    // Bytes from one row to the next, which may exceed the bytes of pixels in a row, so step by it
    // and not by the width. For DXT formats a row is a row of blocks, covering four pixel rows.
    int32_t Pitch = 0;
    void* pBits = nullptr;
};

struct D3DLOCKED_BOX {
    // Row y of slice z starts at pBits + z * SlicePitch + y * RowPitch. A tightly packed 16 x 8
    // level of 4-byte texels has pitches 64 and 512, so row 3 of slice 2 starts at 1216.
    int32_t RowPitch = 0;
    int32_t SlicePitch = 0;
    void* pBits = nullptr;
};

// The order is that of OpenGL's cube faces, so GL_TEXTURE_CUBE_MAP_POSITIVE_X + face is the
// matching target.
enum D3DCUBEMAP_FACES : uint32_t {
    D3DCUBEMAP_FACE_POSITIVE_X = 0,
    D3DCUBEMAP_FACE_NEGATIVE_X = 1,
    D3DCUBEMAP_FACE_POSITIVE_Y = 2,
    D3DCUBEMAP_FACE_NEGATIVE_Y = 3,
    D3DCUBEMAP_FACE_POSITIVE_Z = 4,
    D3DCUBEMAP_FACE_NEGATIVE_Z = 5,
};

// Fixed-function lights and material (stored by the device; drawn with by the fixed-function
// side of the layer).
struct D3DCOLORVALUE {
    // The order is r, g, b, a, unlike the packed D3DCOLOR with alpha on top. Values are not
    // limited to 0..1 by the type.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct D3DVECTOR {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

enum D3DLIGHTTYPE : uint32_t {
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
};

struct D3DLIGHT9 {
    // A default light is directional with black colours and a zero direction, so it adds nothing
    // until filled. Position, Range and the attenuations don't affect a directional light;
    // Falloff, Theta and Phi matter for spots alone.
    D3DLIGHTTYPE Type = D3DLIGHT_DIRECTIONAL;
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR Position;
    D3DVECTOR Direction;
    float Range = 0.0f;
    float Falloff = 0.0f;
    // Brightness at distance d is divided by A0 + A1 * d + A2 * d * d. With 1, 0 and 0.25 a light
    // at distance 2 is halved; the default of three zeros would divide by zero, so a point or spot
    // light has to set at least one.
    float Attenuation0 = 0.0f;
    float Attenuation1 = 0.0f;
    float Attenuation2 = 0.0f;
    // Full angle of the inner cone in radians, with Phi the outer one. Theta is expected to lie
    // between 0 and Phi.
    float Theta = 0.0f;
    float Phi = 0.0f;
};

struct D3DMATERIAL9 {
    // Ambient comes before Specular here but after it in D3DLIGHT9, so a positional brace list
    // can't be carried over from one to the other.
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power = 0.0f;
};
